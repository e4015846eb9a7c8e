/*
 * Runs a modal dialog in which the logged-in operator changes the password. Three masked entries
 * (current, new, confirmation) move with Enter and the arrow keys through an event filter. The
 * confirm button checks the current entry against the password kept in TerminalContext, checks
 * that the two new entries agree, then calls ChangePassword. Messages go through the Prompter,
 * database errors are caught and reported, and the dialog is accepted only after the change
 * succeeds.
 */
#include "terminal/identity/tchpwd.h"

#include "terminal/session/database_error.h"
#include "terminal/identity/operators.h"
#include "terminal/widgets/window_helpers.h"
#include "terminal/session/prompter.h"
#include "terminal/session/tdm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit *maskedEntry(const QString &name, QWidget *parent)
{
    auto *entry = new QLineEdit(parent);
    entry->setObjectName(name);
    maskEntry(*entry);
    return entry;
}

// The entries keep their texts from the last use: typed after the old text, a new password
// would silently become the two run together.
void enter(QLineEdit *entry)
{
    entry->setFocus();
    entry->selectAll();
}

}  // namespace

TCHPWD::TCHPWD(Tdm &dm, TerminalContext &context, Prompter &prompter, QWidget *parent)
    : QDialog(parent)
    , dm_(dm)
    , context_(context)
    , prompter_(prompter)
{
    setObjectName(QStringLiteral("CHPWD"));
    setWindowTitle(QStringLiteral("更改密码"));

    Edit1 = maskedEntry(QStringLiteral("Edit1"), this);
    Edit2 = maskedEntry(QStringLiteral("Edit2"), this);
    Edit3 = maskedEntry(QStringLiteral("Edit3"), this);
    Button1 = new QPushButton(QStringLiteral("确定&Y"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("取消&C"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, &TCHPWD::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("当前密码"), this), 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("新密码"), this), 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("确认密码"), this), 2, 0);
    fields->addWidget(Edit3, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QGridLayout(this);
    layout->addLayout(fields, 0, 0);
    layout->addLayout(buttons, 1, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Key presses reach eventFilter before each entry's own handling, so Enter and the arrows can
    // be taken over.
    for (QLineEdit *entry : {Edit1, Edit2, Edit3})
        entry->installEventFilter(this);
}

// Runs after the base handler on every showing, so focus and selection are reset each time the
// dialog is reopened.
void TCHPWD::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    enter(Edit1);
}

bool TCHPWD::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // A true return consumes the key so the entry never sees it; false passes it on for normal
        // editing. Other events and objects go to the base class.
        if (watched == Edit1)
            return Edit1KeyDown(key);
        if (watched == Edit2)
            return Edit2KeyDown(key);
        if (watched == Edit3)
            return Edit3KeyDown(key);
    }
    return QDialog::eventFilter(watched, event);
}

bool TCHPWD::Edit1KeyDown(const QKeyEvent &event)
{
    // Enter advances only when the current password matches; on a mismatch, focus stays on Edit1
    // with its text unselected.
    if (isEnter(event)) {
        if (currentPasswordMatches())
            enter(Edit2);
        else
            prompter_.show(QStringLiteral("密码输入错误"));
        return true;
    }
    // Down moves on without the check; Button1Click repeats it.
    if (event.key() == Qt::Key_Down) {
        enter(Edit2);
        return true;
    }
    return false;
}

bool TCHPWD::Edit2KeyDown(const QKeyEvent &event)
{
    // No check here: whether the two new entries match is decided only on confirming.
    if (isEnter(event) || event.key() == Qt::Key_Down) {
        enter(Edit3);
        return true;
    }
    if (event.key() == Qt::Key_Up) {
        enter(Edit1);
        return true;
    }
    return false;
}

bool TCHPWD::Edit3KeyDown(const QKeyEvent &event)
{
    if (isEnter(event)) {
        Button1Click();
        return true;
    }
    if (event.key() == Qt::Key_Up) {
        enter(Edit2);
        return true;
    }
    if (event.key() == Qt::Key_Down) {
        // Down from the confirmation moves focus to the button without submitting.
        Button1->setFocus();
        return true;
    }
    return false;
}

void TCHPWD::Button1Click()
{
    // Arrowing past the current password must not skip its check.
    if (!currentPasswordMatches()) {
        prompter_.show(QStringLiteral("密码输入错误"));
        enter(Edit1);
        return;
    }
    // On a mismatch, the focus and both new texts are left as they are.
    if (Edit2->text() != Edit3->text()) {
        prompter_.show(QStringLiteral("新密码不相同!"));
        return;
    }
    try {
        // Told it changed when it did not, the operator would be locked out at the next login.
        if (!ChangePassword(dm_, context_, context_.operatorId, Edit2->text())) {
            prompter_.ask(QStringLiteral("密码没有更改!"), kApplicationTitle, PromptButtons::Ok,
                          PromptIcon::Error);
            return;
        }
    } catch (const DatabaseError &error) {
        // Catching the error keeps the dialog open and shows the store's message instead of
        // letting it escape exec.
        reportDatabaseError(prompter_, error.message);
        return;
    }
    prompter_.show(QStringLiteral("密码已经更改!"));
    // Reached only after a stored change, so exec returns Accepted only then.
    accept();
}

bool TCHPWD::currentPasswordMatches() const
{
    // Compares plain text with the context's password, which ChangePassword replaces, so a second
    // change in the same session needs the newest password.
    return Edit1->text() == context_.operatorPassword;
}

void ChangeOperatorPassword(TCHPWD &chpwd)
{
    // Centred before each exec, so the dialog appears in the middle of the screen area whatever
    // its last position.
    centreWithin(chpwd, screenArea(chpwd));
    chpwd.exec();
}
