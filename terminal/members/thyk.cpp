/*
 * Runs the member lookup dialog for one caller at a time. identifyMember points member_ at the
 * caller's MemberState and shows the dialog modally. On showing, the fields are cleared and the
 * member is marked not identified. Enter in the card field looks the card up inside a store
 * command, fills the read-only name field and the validity label, and copies the member into the
 * caller's state. Confirming succeeds only when the name field is filled, so a successful lookup
 * has to come before accept.
 */
#include "terminal/members/thyk.h"

#include "terminal/members/member_lookup.h"
#include "terminal/members/member_state.h"
#include "terminal/widgets/window_helpers.h"
#include "terminal/session/prompter.h"
#include "terminal/session/regional_formats.h"
#include "terminal/session/store_command.h"
#include "terminal/session/window_fonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Sets the object name and hands back the same pointer, so creating, naming and storing a widget
// fit in one expression.
template <typename Widget>
Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

}  // namespace

// CustomizeWindowHint drops the default decorations, so the window shows only the listed title,
// system menu and close button.
Thyk::Thyk(Tdm &dm, Prompter &prompter, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , dm_(dm)
    , prompter_(prompter)
{
    setObjectName(QStringLiteral("hyk"));
    setWindowTitle(QStringLiteral("会员消费"));
    setFont(windowFont(kSongTi, 16));

    Label1 = named(new QLabel(QStringLiteral("会员卡号："), this), QStringLiteral("Label1"));
    Label2 = named(new QLabel(QStringLiteral("会员名称："), this), QStringLiteral("Label2"));
    Label3 = named(new QLabel(this), QStringLiteral("Label3"));
    Edit1 = named(new QLineEdit(this), QStringLiteral("Edit1"));
    Edit2 = named(new QLineEdit(this), QStringLiteral("Edit2"));
    // The name field is filled only by a successful lookup, so BitBtn1Click can treat a non-empty
    // name as proof of one.
    Edit2->setReadOnly(true);
    BitBtn1 = named(new QPushButton(QStringLiteral("确定"), this), QStringLiteral("BitBtn1"));
    BitBtn2 = named(new QPushButton(QStringLiteral("取消"), this), QStringLiteral("BitBtn2"));
    connect(BitBtn1, &QPushButton::clicked, this, &Thyk::BitBtn1Click);
    // Cancel ends exec with Rejected, so identifyMember answers false.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Edit1, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(Edit2, 1, 1);
    layout->addWidget(Label3, 2, 0, 1, 2);
    layout->addLayout(buttons, 3, 0, 1, 2);
    setFixedSize(385, 202);

    // Escape anywhere in the window is the dialog's own reject.
    Edit1->installEventFilter(this);
    // Edit2 is filtered too, so that Enter on it confirms like the button.
    Edit2->installEventFilter(this);
}

// member_ is set before exec because the showEvent inside exec resets it through FormActivate. It
// is cleared afterwards, so the caller's state is written only while the dialog runs.
bool Thyk::identifyMember(MemberState &member)
{
    member_ = &member;
    centreWithin(*this, screenArea(*this));
    const bool confirmed = exec() == QDialog::Accepted;
    member_ = nullptr;
    return confirmed;
}

void Thyk::showEvent(QShowEvent *event)
{
    // Runs on every showing, before the base handler, so each identification starts from empty
    // fields.
    FormActivate();
    QDialog::showEvent(event);
}

void Thyk::FormActivate()
{
    // member_ is null when the dialog is shown other than through identifyMember, and then there
    // is no state to reset.
    if (member_)
        member_->identified = false;
    Edit1->clear();
    Edit2->clear();
    Label3->clear();
    Edit1->setFocus();
}

// Only key presses on the two edits are routed. A handler's false, for any key other than Enter,
// lets the edit process the key normally.
bool Thyk::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (watched == Edit1)
            return Edit1KeyDown(key);
        if (watched == Edit2)
            return Edit2KeyDown(key);
    }
    return QDialog::eventFilter(watched, event);
}

bool Thyk::Edit1KeyDown(const QKeyEvent &event)
{
    if (!isEnter(event))
        return false;
    const QString entry = Edit1->text();
    // An empty entry is refused without a lookup.
    if (entry.isEmpty()) {
        refuse(QStringLiteral("请输入会员卡号."));
        return true;
    }
    runStoreCommand(dm_, prompter_, [&] {
        const MemberLookup found = FindMember(dm_, entry);
        // Unknown and expired cards are refused and leave the member untouched. Only Found fills
        // the fields.
        switch (found.outcome) {
        case MemberLookup::Outcome::Unknown:
            refuse(QStringLiteral("请输入正确的会员卡号."));
            return;
        case MemberLookup::Outcome::Expired:
            refuse(QStringLiteral("此会员的有效期已到."));
            return;
        case MemberLookup::Outcome::Found:
            break;
        }
        // Shows the code as the lookup returned it rather than as typed.
        Edit1->setText(found.member.code);
        Edit2->setText(found.name);
        Label3->setText(QStringLiteral("会员有效期：") + found.validUntil.toString(kDateTimeFormat));
        if (member_)
            *member_ = found.member;
        // Focus moves to confirm, so the next key goes to the button rather than to the card
        // field.
        BitBtn1->setFocus();
    });
    // Enter is consumed even after a refusal, so the dialog's own Enter handling cannot also press
    // a default button and accept.
    return true;
}

bool Thyk::Edit2KeyDown(const QKeyEvent &event)
{
    if (!isEnter(event))
        return false;
    // Enter on the name field goes through BitBtn1Click, with the same check as a click.
    BitBtn1->click();
    return true;
}

void Thyk::BitBtn1Click()
{
    // An empty name means no lookup has succeeded since the dialog was shown.
    if (Edit2->text().isEmpty()) {
        refuse(QStringLiteral("请输入正确的会员卡号."));
        return;
    }
    accept();
}

void Thyk::refuse(const QString &text)
{
    // The warning blocks until Ok is pressed. Selecting the card text afterwards lets the next
    // typing replace the rejected entry.
    prompter_.ask(text, QStringLiteral("提示"), PromptButtons::Ok, PromptIcon::Warning);
    Edit1->selectAll();
}
