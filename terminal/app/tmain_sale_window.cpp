/*
 * Thin accessors through which sale logic reads and drives the main window's widgets: the sale
 * number, the lines grid, the total, the member labels, the item-code and quantity editors, the
 * status bar panels and the menu check marks. Most methods forward to a single widget call.
 * showSaleLines falls back to an empty model, and the two quantity auto-commit methods stop or
 * restart Timer2 and record the change in its tag.
 */
#include "terminal/widgets/calc_edit.h"
#include "terminal/widgets/data_grid.h"
#include "terminal/app/object_tag.h"
#include "terminal/app/status_panels.h"
#include "terminal/app/tmain.h"
#include "terminal/members/member_state.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>

namespace {

// Status bar panel indexes used by showMemberStatus, showEntryMode and showPriceMode;
// showStatusPanel takes any index from its caller instead.
constexpr int kMemberStatusPanel = 11;
constexpr int kEntryModePanel = 13;
constexpr int kPriceModePanel = 17;

}  // namespace

void TMAIN::showSaleNumber(const QString &number)
{
    saleids->setText(number);
}

void TMAIN::showSaleLines(QAbstractItemModel *lines)
{
    // A null model is replaced by noSaleLines_, so saleshow is always given a model to show.
    saleshow->setSourceModel(lines ? lines : noSaleLines_);
}

void TMAIN::showTotal(const QString &total)
{
    Label3->setText(total);
}

int TMAIN::currentLine() const
{
    // Returns -1 when no row is current, because an invalid QModelIndex reports row -1.
    return saleshow->currentIndex().row();
}

void TMAIN::showCurrentLine(int line)
{
    // A negative line clears the current index, which mirrors the -1 that currentLine returns.
    if (line < 0)
        saleshow->setCurrentIndex(QModelIndex());
    else
        saleshow->selectRow(line);
}

void TMAIN::showMemberLabels(const MemberLabelTexts &texts)
{
    Label101->setText(texts.Label101);
    Label12->setText(texts.Label12);
    Label14->setText(texts.Label14);
    Label16->setText(texts.Label16);
}

void TMAIN::showCustomerCaption(const QString &caption)
{
    Label9->setText(caption);
}

void TMAIN::showCustomerName(const QString &name)
{
    Label101->setText(name);
}

bool TMAIN::memberConfirmed() const
{
    // The member-confirmed state is kept only in N21's check mark, so the menu item and the sale
    // logic read the same flag.
    return N21->isChecked();
}

void TMAIN::setMemberConfirmed(bool confirmed)
{
    N21->setChecked(confirmed);
}

void TMAIN::showMemberStatus(const QString &status)
{
    StatusBar1->setPanelText(kMemberStatusPanel, status);
}

void TMAIN::showEntryMode(const QString &mode)
{
    StatusBar1->setPanelText(kEntryModePanel, mode);
}

void TMAIN::showPriceMode(const QString &mode)
{
    StatusBar1->setPanelText(kPriceModePanel, mode);
}

void TMAIN::setWholesaleChecked(bool checked)
{
    N10->setChecked(checked);
}

QString TMAIN::itemCode() const
{
    return Edit1->text();
}

void TMAIN::setItemCode(const QString &code)
{
    Edit1->setText(code);
}

void TMAIN::focusItemCode()
{
    Edit1->setFocus();
}

void TMAIN::selectItemCode()
{
    Edit1->selectAll();
}

QString TMAIN::quantity() const
{
    return RxCalcEdit1->text();
}

void TMAIN::setQuantity(const QString &quantity)
{
    RxCalcEdit1->setText(quantity);
}

void TMAIN::focusQuantity()
{
    RxCalcEdit1->setFocus();
}

void TMAIN::clearEdit3()
{
    Edit3->clear();
}

void TMAIN::clearEdit4()
{
    Edit4->clear();
}

void TMAIN::startQuantityAutoCommit()
{
    // Stopping first makes the interval count from now even if the timer was already running. Tag
    // 1 is set here and reset to 0 by stopQuantityAutoCommit.
    Timer2->stop();
    setTag(*Timer2, 1);
    Timer2->start();
}

void TMAIN::stopQuantityAutoCommit()
{
    Timer2->stop();
    setTag(*Timer2, 0);
}

void TMAIN::showCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void TMAIN::showStatusPanel(int panel, const QString &text)
{
    StatusBar1->setPanelText(panel, text);
}
