/*
 * Builds the sales summary dialog: a date and shift selector above two blocks, one for sales and
 * one for returns, each with a caption, an export button, a grid and two total labels. openTotals
 * reads the shift's document id, then the sales model into gsql2 and the returns model into gsql3,
 * attaching each to its proxy. showTotals then writes the number and money sums of both into the
 * labels. closeQueries detaches both proxies before freeing the models; it runs before every read,
 * in done and in the destructor. Leave keys close the dialog from every watched control except the
 * two export buttons.
 */
#include "terminal/reports/tform42.h"

#include "terminal/reports/formatted_columns.h"
#include "terminal/reports/item_totals.h"
#include "terminal/reports/report_window_parts.h"
#include "terminal/reports/sales_report_rows.h"
#include "terminal/reports/sales_report_statements.h"
#include "terminal/reports/spreadsheet_export.h"
#include "terminal/session/clock.h"
#include "terminal/session/database_error.h"
#include "terminal/session/terminal_context.h"
#include "terminal/widgets/data_grid.h"
#include "terminal/widgets/window_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// The text a total label shows until showTotals first sets it.
const QString kNoTotal = QStringLiteral("0");

// The caller gives the fixed width, and the right alignment keeps figures flush with the label's
// right edge.
QLabel *totalLabel(const char *name, int width, QWidget *parent)
{
    QLabel *label = newLabel(name, kNoTotal, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedWidth(width);
    return label;
}

// A summary block: its caption and export button at the left of the grid, the totals below.
QGridLayout *summaryBlock(QLabel *caption, QPushButton *exportButton, DataGrid *grid,
                          QLabel *sumCaption, QLabel *numberTotal, QLabel *moneyTotal)
{
    auto *side = new QVBoxLayout;
    side->addWidget(caption);
    side->addWidget(exportButton);
    side->addStretch();
    auto *totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(sumCaption);
    totals->addWidget(numberTotal);
    totals->addWidget(moneyTotal);
    // Column 0 holds the caption and button, column 1 holds the grid above its totals. Only column
    // 1 stretches, so the grid takes the spare width.
    auto *block = new QGridLayout;
    block->addLayout(side, 0, 0);
    block->addWidget(grid, 0, 1);
    block->addLayout(totals, 1, 1);
    block->setColumnStretch(1, 1);
    return block;
}

}  // namespace

TForm42::TForm42(const ReportServices &services, QWidget *parent)
    : QDialog(parent), services_(services)
{
    setObjectName(QStringLiteral("Form42"));
    setWindowTitle(QStringLiteral("零售明细"));
    setFixedSize(658, 448);

    Label1 = newLabel("Label1", QStringLiteral("零售日期"), this);
    DateTimePicker1 = newDatePicker(this);
    Label2 = newLabel("Label2", QStringLiteral("班次"), this);
    ComboBox1 = newShiftList(this);
    Button1 = newButton("Button1", QStringLiteral("察看"), this);
    Button2 = newButton("Button2", QStringLiteral("关闭&C"), this);

    Label3 = newLabel("Label3", QStringLiteral("零售汇总"), this);
    Button3 = newButton("Button3", QStringLiteral("数据导出"), this);
    // Each grid and its proxy are built from the same column list, so the headers match the cells.
    DBGrid1 = new DataGrid(gridColumns(summarySalesColumns()), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    sales_ = new FormattedColumns(summarySalesColumns(), this);
    DBGrid1->setSourceModel(sales_);
    Label7 = newLabel("Label7", QStringLiteral("累计"), this);
    // Label8 gets the sales number total and Label9 the sales money total in showTotals.
    Label8 = totalLabel("Label8", 77, this);
    Label9 = totalLabel("Label9", 123, this);

    Label4 = newLabel("Label4", QStringLiteral("退货汇总"), this);
    Button4 = newButton("Button4", QStringLiteral("数据导出"), this);
    DBGrid2 = new DataGrid(gridColumns(summaryReturnsColumns()), this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    returns_ = new FormattedColumns(summaryReturnsColumns(), this);
    DBGrid2->setSourceModel(returns_);
    Label10 = newLabel("Label10", QStringLiteral("累计"), this);
    // Label5 gets the returns number total and Label6 the returns money total in showTotals.
    Label5 = totalLabel("Label5", 77, this);
    Label6 = totalLabel("Label6", 124, this);

    auto *top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(DateTimePicker1);
    top->addWidget(Label2);
    top->addWidget(ComboBox1);
    top->addWidget(Button1);
    top->addWidget(Button2);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Both blocks get stretch factor 1, so they share the height below the top row equally.
    layout->addLayout(summaryBlock(Label3, Button3, DBGrid1, Label7, Label8, Label9), 1);
    layout->addLayout(summaryBlock(Label4, Button4, DBGrid2, Label10, Label5, Label6), 1);

    // The tab order is date, view, close, sales grid, shift list, returns grid, sales export,
    // returns export.
    setTabOrder(DateTimePicker1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, DBGrid1);
    setTabOrder(DBGrid1, ComboBox1);
    setTabOrder(ComboBox1, DBGrid2);
    setTabOrder(DBGrid2, Button3);
    setTabOrder(Button3, Button4);

    connect(Button1, &QPushButton::clicked, this, &TForm42::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TForm42::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm42::Button4Click);
    // The labels are left out; only these controls reach eventFilter's leave-key test.
    for (QWidget *w : {static_cast<QWidget *>(DateTimePicker1), static_cast<QWidget *>(ComboBox1),
                       static_cast<QWidget *>(DBGrid1), static_cast<QWidget *>(DBGrid2),
                       static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button2),
                       static_cast<QWidget *>(Button3), static_cast<QWidget *>(Button4)})
        watchKeys(*w, *this);
    DateTimePicker1->setFocus();
}

TForm42::~TForm42()
{
    // done has normally run closeQueries already. Running it again only detaches and resets what
    // is already empty. It is needed when the dialog is destroyed without closing, because the
    // proxies, as children, outlive the member models.
    closeQueries();
}

void TForm42::FormShow()
{
    // The date is set before openTotals, so the first read uses today.
    DateTimePicker1->setDate(services_.localClock.now().date());
    try {
        // A refused shift read is reported. openTotals still runs with the list's current text.
        fillShiftList(*ComboBox1, readShiftCodes(services_.dm, services_.context.macid));
    } catch (const DatabaseError &error) {
        reportDatabaseError(services_.prompter, error.message);
    }
    openTotals();
}

void TForm42::Button1Click()
{
    openTotals();
}

void TForm42::closeQueries()
{
    // Both proxies detach before either model is freed, so neither ever points at a freed model.
    sales_->setSourceModel(nullptr);
    returns_->setSourceModel(nullptr);
    gsql2.reset();
    gsql3.reset();
}

void TForm42::openTotals()
{
    // Starting from empty means a read that fails part way leaves only what it had already read.
    closeQueries();
    try {
        // When the document id read fails, neither item model is read and both grids stay empty.
        const QString documentId = readShiftDocument(
            services_.dm, ShiftDay{services_.context.macid, services_.context.posid,
                                   ComboBox1->currentText(), dateText(*DateTimePicker1)});
        // Each model is attached as soon as it is read. If the returns read is refused, the sales
        // grid still shows its rows.
        gsql2 = readShiftItems(services_.dm, kShiftSalesByItem, documentId);
        sales_->setSourceModel(gsql2.get());
        gsql3 = readShiftItems(services_.dm, kShiftReturnsByItem, documentId);
        returns_->setSourceModel(gsql3.get());
    } catch (const DatabaseError &error) {
        reportDatabaseError(services_.prompter, error.message);
    }
    // This is outside the try, so the labels are rewritten from the models now held even after a
    // refused read.
    showTotals();
}

void TForm42::showTotals()
{
    // Each block's number and money sums come from its own model: gsql2 for sales, gsql3 for
    // returns.
    const ItemTotals sold = totalItems(gsql2.get());
    Label8->setText(totalText(sold.number));
    Label9->setText(totalText(sold.money));
    const ItemTotals returned = totalItems(gsql3.get());
    Label5->setText(totalText(returned.number));
    Label6->setText(totalText(returned.money));
}

void TForm42::Button3Click()
{
    // gsql2 may be null here after a refused read.
    ExportRows({gsql2.get(), summarySalesColumns(), QStringLiteral(" 零售汇总")}, *this,
               services_.prompter, services_.saveDialog, services_.localClock);
}

void TForm42::Button4Click()
{
    ExportRows({gsql3.get(), summaryReturnsColumns(), QStringLiteral(" 零售退货汇总")}, *this,
               services_.prompter, services_.saveDialog, services_.localClock);
}

// Every control leaves on Escape or F4 except the export buttons, which keep them.
bool TForm42::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses inside this dialog's own windowed controls are judged.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this
        && isLeaveKey(static_cast<const QKeyEvent &>(*event))) {
        // true is returned on both paths, so the export buttons swallow the leave key without
        // closing.
        if (watched != Button3 && watched != Button4)
            reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm42::keyPressEvent(QKeyEvent *event)
{
    if (isLeaveKey(*event)) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// reject, accept and the leave keys all end here, so the models are freed as soon as the dialog
// closes rather than when the form is destroyed.
void TForm42::done(int r)
{
    closeQueries();
    QDialog::done(r);
}

void ShowSalesSummary(const ReportServices &services, QWidget &mainWindow)
{
    // FormShow runs before exec, so both grids and totals are filled before the dialog appears.
    // The form is freed when this function returns.
    TForm42 form(services, &mainWindow);
    form.FormShow();
    centreWithin(form, mainWindow.frameGeometry());
    form.exec();
}
