/*
 * Builds the lock window and keeps it open until the entered text equals the logged-in operator's
 * password, because every close goes through done and FormCloseQuery. LockTerminal raises the flag
 * and hides the main window, then runLocked hands the window both of them to restore for as long
 * as exec runs.
 */
#include "terminal/identity/txtsd.h"

#include "terminal/widgets/window_helpers.h"
#include "terminal/session/prompter.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/window_fonts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Txtsd::Txtsd(const TerminalContext &context, Prompter &prompter, QWidget *parent)
    : QDialog(parent)
    , context_(context)
    , prompter_(prompter)
{
    setObjectName(QStringLiteral("xtsd"));
    setWindowTitle(QStringLiteral("收银软件"));

    auto *notice = new QLabel(QStringLiteral("本机处于锁定状态!"), this);
    QFont noticeFont = windowFont(kSongTi, 48);
    noticeFont.setUnderline(true);
    notice->setFont(noticeFont);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    maskEntry(*Edit1);
    Button1 = new QPushButton(QStringLiteral("解锁"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    // The button is the default, so Enter in the password field also accepts and so reaches done.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(notice, 0, 0, 1, 3, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("收银员密码："), this), 1, 0);
    layout->addWidget(Edit1, 1, 1);
    layout->addWidget(Button1, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Txtsd::showEvent(QShowEvent *event)
{
    // Each show starts with an empty field.
    Edit1->clear();
    Edit1->setFocus();
    QDialog::showEvent(event);
}

void Txtsd::done(int result)
{
    if (FormCloseQuery())
        QDialog::done(result);
}

bool Txtsd::FormCloseQuery()
{
    // The typed text is compared with the plain password stored at login; a mismatch keeps the
    // window open.
    if (Edit1->text() != context_.operatorPassword) {
        prompter_.ask(QStringLiteral("密码输入不正确."), QStringLiteral("注意"), PromptButtons::Ok,
                      PromptIcon::Error);
        return false;
    }
    // Still locked while the main window reappears, so its start-up sequence stays put.
    if (mainWindow_ && mainWindow_->isHidden())
        mainWindow_->show();
    if (locked_)
        *locked_ = false;
    return true;
}

void Txtsd::runLocked(QWidget &mainWindow, bool &locked)
{
    mainWindow_ = &mainWindow;
    locked_ = &locked;
    centreWithin(*this, mainWindow.frameGeometry());
    exec();
    // Cleared after exec so that a close outside runLocked touches neither the window nor the
    // flag.
    mainWindow_ = nullptr;
    locked_ = nullptr;
}

void LockTerminal(Txtsd &xtsd, QWidget &mainWindow, bool &locked)
{
    // The flag is raised before the main window is hidden and the lock window runs.
    locked = true;
    mainWindow.hide();
    xtsd.runLocked(mainWindow, locked);
}
