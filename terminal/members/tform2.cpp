/*
 * The member registration dialog. It has five labelled entries: the first holds a locked number
 * proposed from the local clock, the last a validity date 1825 days ahead. An event filter routes
 * key presses in the entries to EditKeyDown, which walks the rows with Up and Down, closes on F4
 * and saves on F9. Saving checks the entries in order, then calls RegisterMember through
 * runStoreCommand. It accepts on success, or proposes a fresh number when the old one is taken.
 * ShowMemberRegistration centres the dialog and runs it modally.
 */
#include "terminal/members/tform2.h"

#include "terminal/members/member_registration.h"
#include "terminal/widgets/window_helpers.h"
#include "terminal/session/clock.h"
#include "terminal/session/prompter.h"
#include "terminal/session/regional_formats.h"
#include "terminal/session/store_command.h"
#include "terminal/session/window_fonts.h"

#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

// From 4 March 2026 this reaches 3 March 2031, because the span includes 29 February 2028.
constexpr int kValidityDays = 1825;

// Where Up and Down lead from each row; the disabled number row is never a target.
constexpr std::array<int, 5> kUpTo{4, 4, 1, 2, 3};
// Index 0 is the number row. Down from the last row wraps to index 1, and Up from index 1 wraps to
// the last.
constexpr std::array<int, 5> kDownTo{1, 2, 3, 4, 1};

const QString kNumberTakenMessage = QStringLiteral("会员编号已存在，已换新编号，请重新确认");

// Surrounding blanks are ignored. Any other form, or an impossible day such as 2031-02-30, gives
// an invalid date.
QDate enteredValidity(const QLineEdit &entry)
{
    return QDate::fromString(entry.text().trimmed(), kShortDateFormat);
}

}  // namespace

TForm2::TForm2(Tdm &dm, Prompter &prompter, const Clock &localClock, QWidget *parent)
    : QDialog(parent)
    , dm_(dm)
    , prompter_(prompter)
    , localClock_(localClock)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("会员办理[F4 关闭  F9 确认]"));
    setFont(windowFont(kSongTi, 15));

    const QStringList labels{QStringLiteral("会员编号"), QStringLiteral("会员名称"),
                             QStringLiteral("会员类型"), QStringLiteral("会员电话"),
                             QStringLiteral("有效期")};
    auto *layout = new QGridLayout(this);
    for (int row = 0; row < int(rows_.size()); ++row) {
        auto *entry = new QLineEdit(this);
        entry->setObjectName(QStringLiteral("Edit%1").arg(row + 1));
        // Every key press in an entry passes through eventFilter first.
        entry->installEventFilter(this);
        auto *label = new QLabel(labels[row], this);
        label->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        layout->addWidget(label, row, 0);
        layout->addWidget(entry, row, 1);
        // rows_ keeps the entries in row order, so a position in it is the row index used by the
        // Up and Down tables.
        rows_[row] = entry;
    }
    Edit1 = rows_[0];
    Edit2 = rows_[1];
    Edit3 = rows_[2];
    Edit4 = rows_[3];
    Edit5 = rows_[4];
    setFixedSize(404, 306);

    // The clock is read once, so the number and the validity date start from the same instant.
    const QDateTime now = localClock_.now();
    // The number can be neither edited nor focused by the cashier.
    Edit1->setEnabled(false);
    Edit1->setReadOnly(true);
    Edit1->setText(NewMemberNumber(now));
    Edit2->setText(QStringLiteral("默认会员"));
    Edit3->setText(QStringLiteral("普通会员"));
    Edit5->setText(now.date().addDays(kValidityDays).toString(kShortDateFormat));
}

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base show, so every time the dialog opens, focus lands on the third row.
    Edit3->setFocus();
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto row = std::find(rows_.begin(), rows_.end(), watched);
        if (row != rows_.end())
            return EditKeyDown(int(row - rows_.begin()), static_cast<const QKeyEvent &>(*event));
    }
    return QDialog::eventFilter(watched, event);
}

bool TForm2::EditKeyDown(int row, const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Up:
        rows_[kUpTo[row]]->setFocus();
        return true;
    case Qt::Key_Down:
        rows_[kDownTo[row]]->setFocus();
        return true;
    case Qt::Key_F4:
        reject();
        return true;
    case Qt::Key_F9:
        save();
        return true;
    default:
        // Other keys go on to the entry; Escape thereby reaches the dialog, which rejects.
        return false;
    }
}

void TForm2::save()
{
    // A refusal has already been shown, and nothing reaches the store.
    if (!entriesValid())
        return;
    const QDate validity = enteredValidity(*Edit5);
    // Tests show that a store failure inside this block is reported with the Error icon and the
    // window stays open.
    runStoreCommand(dm_, prompter_, [&] {
        // Argument order sends the second row's text as the card type and the third row's as the
        // name.
        if (RegisterMember(dm_, Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(),
                           validity, localClock_)
            == kMemberRegistered) {
            accept();
            return;
        }
        // The number is fixed for the cashier, so a fresh one is proposed for the next try.
        prompter_.show(kNumberTakenMessage);
        Edit1->setText(NewMemberNumber(localClock_.now()));
    });
}

bool TForm2::entriesValid()
{
    // Checked in this order, stopping at the first blank; text of only spaces counts as blank.
    const std::array<std::pair<QLineEdit *, QString>, 3> required{{
        {Edit1, QStringLiteral("会员号码不能为空!")},
        {Edit3, QStringLiteral("名称不能为空")},
        {Edit4, QStringLiteral("电话不能为空")},
    }};
    for (const auto &[entry, message] : required) {
        if (entry->text().trimmed().isEmpty()) {
            prompter_.show(message);
            return false;
        }
    }
    if (!enteredValidity(*Edit5).isValid()) {
        prompter_.show(QStringLiteral("日期不能错误!"));
        return false;
    }
    return true;
}

void ShowMemberRegistration(Tdm &dm, Prompter &prompter, const Clock &localClock, QWidget *parent)
{
    TForm2 form(dm, prompter, localClock, parent);
    // With a parent, the dialog is centred on the frame of the parent's top-level window; without
    // one, on the available area of the form's own screen.
    centreWithin(form, parent ? parent->window()->frameGeometry() : screenArea(form));
    // Blocks until accept or reject; the form on the stack is destroyed when this returns.
    form.exec();
}
