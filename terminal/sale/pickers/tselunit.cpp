/*
 * Modal partner picker. A DataGrid shows a PartnerFilter proxy over a snapshot of every partner,
 * and a search entry narrows the list. The dialog filters key presses in the entry and the grid,
 * and double-clicks on the grid's viewport. Choosing stores the current row's id and name in
 * chosen_ and accepts; closing rejects and leaves chosen_ empty. choosePartner resets chosen_,
 * loads the list on the first showing only, centres the dialog and runs exec.
 */
#include "terminal/sale/pickers/tselunit.h"

#include "terminal/widgets/window_helpers.h"
#include "terminal/sale/pickers/partner_filter.h"
#include "terminal/sale/pickers/picker_grid.h"
#include "terminal/sale/pickers/picker_lists.h"
#include "terminal/session/window_fonts.h"
#include "terminal/widgets/data_grid.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

const QString kId = QStringLiteral("id");
const QString kCode = QStringLiteral("contacts_code");
const QString kName = QStringLiteral("contacts_name");

// The caption names F4 beside Escape, so both close the window.
bool closes(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Escape || event.key() == Qt::Key_F4;
}

}  // namespace

TSelUnit::TSelUnit(Tdm &dm, QWidget *parent)
    : QDialog(parent)
    , dm_(dm)
    , filter_(new PartnerFilter(this))
{
    setObjectName(QStringLiteral("SelUnit"));
    setWindowTitle(QStringLiteral("往来单位(ESC  F4 关闭 Enter 选择) "));
    setFont(windowFont(kSongTi, 12));
    setFixedSize(661, 345);

    // The untitled id column of width 0 lets chooseCurrentRow read id by field, as the grid finds
    // every column by these field names.
    saleshow = new DataGrid({{kId, QString(), 0, false},
                             {kCode, QStringLiteral("编号"), 75},
                             {kName, QStringLiteral("名称"), 199},
                             {QStringLiteral("contacts_letter"), QStringLiteral("拼音"), 94},
                             {QStringLiteral("contacts_tel"), QStringLiteral("电话"), 130},
                             {QStringLiteral("contacts_shouji"), QStringLiteral("手机"), 114}},
                            this);
    saleshow->setObjectName(QStringLiteral("saleshow"));
    saleshow->setFont(windowFont(kSongTi, 14));
    // The grid shows the proxy; the snapshot becomes the proxy's source only in FormShow.
    saleshow->setSourceModel(filter_);
    edt1 = new QLineEdit(this);
    edt1->setObjectName(QStringLiteral("edt1"));

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("单位编号/名称/拼音/电话/手机"), this));
    search->addWidget(edt1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(saleshow, 1);
    layout->addLayout(search);

    edt1->installEventFilter(this);
    saleshow->installEventFilter(this);
    // Double-clicks arrive at the grid's viewport, not at the grid widget, so the viewport is
    // filtered as well.
    saleshow->viewport()->installEventFilter(this);
}

TSelUnit::~TSelUnit() = default;

std::optional<TradingPartner> TSelUnit::choosePartner()
{
    // Cleared so that a choice from an earlier showing is not answered again after a close.
    chosen_.reset();
    FormShow();
    centreWithin(*this, screenArea(*this));
    exec();
    return chosen_;
}

void TSelUnit::FormShow()
{
    // Only the first showing reads the store; later showings keep the snapshot, the text and the
    // current row. If loading throws, UniQuery1 stays empty and the next showing tries again.
    if (!UniQuery1) {
        UniQuery1 = loadTradingPartners(dm_);
        filter_->setSourceModel(UniQuery1.get());
        ensureCurrentRow(*saleshow, kCode);
    }
    edt1->setFocus();
}

bool TSelUnit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (watched == edt1)
            return edt1KeyDown(key);
        if (watched == saleshow)
            return saleshowKeyDown(key);
    }
    if (watched == saleshow->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        chooseCurrentRow();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Runs before the key changes the entry, so the list follows the text typed up to the
// previous key.
bool TSelUnit::edt1KeyDown(const QKeyEvent &event)
{
    bool handled = false;
    if (isEnter(event)) {
        chooseCurrentRow();
        handled = true;
    }
    if (isGridMove(event)) {
        // A copy with the same type, key and modifiers moves the grid's current row while focus
        // stays in the entry.
        QKeyEvent same(event.type(), event.key(), event.modifiers());
        QCoreApplication::sendEvent(saleshow, &same);
        handled = true;
    }
    // Filtering comes after the Enter choice and the forwarded move, and before the close and Home
    // checks, so Home chooses from the list narrowed by the full text: "O'B" then Home answers
    // partner 4.
    filterBy(edt1->text());
    if (closes(event)) {
        reject();
        handled = true;
    }
    // Home is kept only when a row was chosen; on an empty list it goes on to the entry and moves
    // its cursor.
    if (event.key() == Qt::Key_Home && chooseCurrentRow())
        handled = true;
    return handled;
}

bool TSelUnit::saleshowKeyDown(const QKeyEvent &event)
{
    if (isEnter(event)) {
        chooseCurrentRow();
        return true;
    }
    if (closes(event)) {
        reject();
        return true;
    }
    return false;
}

bool TSelUnit::chooseCurrentRow()
{
    const int row = currentRow(*saleshow);
    // With no current row (an empty list) nothing is chosen and the dialog stays open.
    if (row < 0)
        return false;
    chosen_ = TradingPartner{fieldValue(*saleshow, row, kId).toString(),
                             fieldValue(*saleshow, row, kName).toString()};
    accept();
    return true;
}

// The current partner stays current while the narrowed list still holds it; otherwise the
// list starts again at its first row.
void TSelUnit::filterBy(const QString &text)
{
    if (text == filter_->searchText())
        return;
    const int row = currentRow(*saleshow);
    // The current row is mapped to its source index before the filter changes, since the proxy
    // renumbers its rows.
    const QModelIndex kept = row >= 0 ? filter_->mapToSource(filter_->index(row, 0)) : QModelIndex();
    filter_->setSearchText(text);
    const QModelIndex shown = filter_->mapFromSource(kept);
    if (shown.isValid())
        makeRowCurrent(*saleshow, shown.row(), kCode);
    else if (filter_->rowCount() > 0)
        makeRowCurrent(*saleshow, 0, kCode);
}
