/*
 * Builds the operator login dialog and runs its two-step entry: Return in the code field looks the
 * operator up and shows the name, and Return in the password field looks the code up again,
 * compares the password digest and logs in. Key presses on both fields reach the dialog through
 * its event filter, and each store access runs through runStoreCommand. A login starts a new sale
 * before anything is written into the terminal context; if that fails, or on Alt+F4, the dialog
 * closes with a program-end message instead. RunLogin resets the result, centres the dialog and
 * runs it modally.
 */
#include "terminal/identity/tlogin.h"

#include "terminal/identity/enrolment.h"
#include "terminal/identity/hardware_id.h"
#include "terminal/identity/password_digest.h"
#include "terminal/widgets/window_helpers.h"
#include "terminal/sale/sale_entry.h"
#include "terminal/session/prompter.h"
#include "terminal/session/store_command.h"
#include "terminal/session/tdm.h"
#include "terminal/session/window_fonts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

const QString kErrorCaption = QStringLiteral("错误");

// Paints the 457 by 46 banner, the same size as Image1's fixed size, as a left-to-right blue
// gradient with the title in white.
QPixmap banner()
{
    QPixmap picture(457, 46);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, picture.width(), 0);
    gradient.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    gradient.setColorAt(1, QColor(0x6F, 0xA8, 0xDC));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(Qt::white);
    painter.setFont(windowFont(kSongTi, 22));
    painter.drawText(picture.rect().adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Tradevo前台零售平台"));
    return picture;
}

}  // namespace

TLogin::TLogin(Tdm &dm, TerminalContext &context, const DiskIdentify &disk, Prompter &prompter,
               SaleEntry &sale, QWidget *parent)
    : QDialog(parent)
    , dm_(dm)
    , context_(context)
    , disk_(disk)
    , prompter_(prompter)
    , sale_(sale)
{
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Tradevo前台零售平台(1201)  登录"));
    setFont(windowFont(kSongTi, 16));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(banner());
    Image1->setFixedSize(457, 46);

    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    maskEntry(*Edit4);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(windowFont(kSongTi, 12));
    Label1->setMinimumWidth(120);

    auto *fields = new QGridLayout;
    fields->setContentsMargins(24, 16, 24, 20);
    fields->addWidget(new QLabel(QStringLiteral("操作员编码："), this), 0, 0);
    fields->addWidget(Edit3, 0, 1);
    fields->addWidget(Label1, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("操作员密码："), this), 1, 0);
    fields->addWidget(Edit4, 1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Image1);
    layout->addLayout(fields);
    // SetFixedSize holds the dialog at its layout's size, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The filters let the dialog handle key presses before the fields do.
    Edit3->installEventFilter(this);
    Edit4->installEventFilter(this);
}

bool TLogin::eventFilter(QObject *watched, QEvent *event)
{
    // When a field's handler answers true the key is consumed and the field never sees it; other
    // keys and events fall through.
    if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (watched == Edit3)
            return Edit3KeyDown(key);
        if (watched == Edit4)
            return Edit4KeyDown(key);
    }
    return QDialog::eventFilter(watched, event);
}

// Only a login or the window's own close button leaves the dialog.
void TLogin::keyPressEvent(QKeyEvent *event)
{
    // Without this, QDialog would reject the dialog on Escape.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void TLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each show starts in the code field.
    Edit3->setFocus();
}

bool TLogin::Edit3KeyDown(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_F4 && event.modifiers().testFlag(Qt::AltModifier)) {
        endProgram(QStringLiteral("强行退出应用"));
        return true;
    }
    if (isEnter(event)) {
        acceptCode();
        return true;
    }
    return false;
}

bool TLogin::Edit4KeyDown(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_F4 && event.modifiers().testFlag(Qt::AltModifier)) {
        endProgram(QStringLiteral("退出应用"));
        return true;
    }
    if (event.key() == Qt::Key_Up) {
        Edit3->setFocus();
        return true;
    }
    if (isEnter(event)) {
        acceptPassword();
        return true;
    }
    return false;
}

void TLogin::acceptCode()
{
    // Emptied first so that a failed lookup leaves no earlier operator's digest or name behind.
    operator_.user_pwd.clear();
    Label1->clear();
    runStoreCommand(dm_, prompter_, [this] {
        if (lookUpTypedCode()) {
            Label1->setText(operator_.user_name);
            Edit4->setFocus();
        }
    });
}

void TLogin::acceptPassword()
{
    runStoreCommand(dm_, prompter_, [this] {
        // The code is looked up again because it may have been edited since Return was pressed in
        // the code field.
        if (!lookUpTypedCode()) {
            Edit3->setFocus();
            return;
        }
        if (PasswordDigest(Edit4->text()) != operator_.user_pwd) {
            prompter_.ask(QStringLiteral("密码错误！"), kErrorCaption, PromptButtons::Ok,
                          PromptIcon::Error);
            Edit4->setFocus();
            // Selecting the whole wrong password lets the next typing replace it.
            Edit4->selectAll();
            return;
        }
        logIn();
    });
}

bool TLogin::lookUpTypedCode()
{
    switch (LookupOperator(dm_, Edit3->text(), operator_)) {
    case OperatorLookup::Allowed:
        return true;
    case OperatorLookup::Refused:
        prompter_.ask(QStringLiteral("没有权限！"), kErrorCaption, PromptButtons::Ok,
                      PromptIcon::Error);
        return false;
    case OperatorLookup::Unknown:
        break;
    }
    prompter_.ask(QStringLiteral("没有此收银员的档案！"), kErrorCaption, PromptButtons::Ok,
                  PromptIcon::Error);
    return false;
}

void TLogin::logIn()
{
    // The sale is started first; on failure the program ends with the context untouched and ok_
    // still false.
    if (const std::optional<QString> error = sale_.startNewSale()) {
        endProgram(*error);
        return;
    }
    context_.operatorId = operator_.id;
    context_.operatorCode = Edit3->text();
    context_.operatorPassword = Edit4->text();
    context_.operatorName = operator_.user_name;
    // The id is read from the disk at each login, replacing whatever the context held.
    context_.hardid = ReadHardwareId(disk_);
    Edit3->clear();
    Edit4->clear();
    LoadTerminalContext(dm_, context_);
    // ok_ is what RunLogin answers once exec returns.
    ok_ = true;
    accept();
}

void TLogin::endProgram(const QString &message)
{
    // reject makes RunLogin answer false; the caller tells this from a plain close by programEnd
    // being set.
    programEnd_ = message;
    reject();
}

bool RunLogin(TLogin &login)
{
    // Clears both the last result and the last ending so neither carries over into this run.
    login.clearOK();
    centreWithin(login, screenArea(login));
    login.exec();
    return login.OK();
}
