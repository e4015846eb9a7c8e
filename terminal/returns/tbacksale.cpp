/*
 * The return entry window: the receipt number typed in Edit1 loads the sale's rows into lines_ and
 * the grid. Then, row by row, the quantity in Edit2 and the price in RxCalcEdit1 go through
 * writeReturnLine, and the totals are shown under the grid. Keys typed in the three entries reach
 * their KeyDown handlers through the event filter; moveKey holds the keys Edit2 and RxCalcEdit1
 * share. current_ stays -1 until a sale loads. Settling hands a PendingReturn built from lines_ to
 * settle_ and closes the window when that answers true.
 */
#include "terminal/returns/tbacksale.h"

#include "common/money/number_format.h"
#include "terminal/session/database_error.h"
#include "terminal/session/prompter.h"
#include "terminal/session/window_fonts.h"
#include "terminal/widgets/calc_edit.h"
#include "terminal/widgets/window_helpers.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace {

const QString kNotice = QStringLiteral("提示");
const QString kNone = QStringLiteral("-");

// Indexes into the ten texts returnGridRow gives; showRow reads these cells back and
// writeCurrentRow rewrites them.
constexpr int kQuantityColumn = 7;
constexpr int kPriceColumn = 8;
constexpr int kRefundColumn = 9;
constexpr int kMaxQuantityLength = 20;

struct GridColumn {
    const char16_t *title;
    int width;
};

// Titles and widths by column; the array's size also sets the grid's column count.
constexpr std::array<GridColumn, 10> kGridColumns{{{u"", 24},
                                                   {u"编码", 76},
                                                   {u"名称", 118},
                                                   {u"单位", 50},
                                                   {u"销量", 40},
                                                   {u"单价", 49},
                                                   {u"可退量", 64},
                                                   {u"退量", 53},
                                                   {u"退价", 42},
                                                   {u"退款", 58}}};

QLabel *label(const char *name, const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QString general(Currency value)
{
    return formatGeneral(value.toDouble());
}

// F9 or Space settles, as N15 does from the menu.
bool isSettleKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_F9 || event.key() == Qt::Key_Space;
}

// The caption promises F4 as a way out, as Esc is.
bool isLeaveKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Escape || event.key() == Qt::Key_F4;
}

}  // namespace

TBACKSALE::TBACKSALE(Tdm &dm, Prompter &prompter, Settle settle, Help help, QWidget *parent)
    : QDialog(parent)
    , dm_(dm)
    , prompter_(prompter)
    , settle_(std::move(settle))
    , help_(std::move(help))
{
    setObjectName(QStringLiteral("BACKSALE"));
    setWindowTitle(QStringLiteral("退货[F4 退出 F9 结算]"));
    setFont(windowFont(kSongTi, 15));

    // The widgets are built before the layouts below, which take their pointers.
    buildEntries();
    buildGrid();
    buildMenu();

    auto *top = new QHBoxLayout;
    top->addWidget(Label8);
    top->addWidget(Edit1);
    top->addWidget(Label3, 1);

    auto *bottom = new QGridLayout;
    bottom->addWidget(Label1, 0, 0);
    bottom->addWidget(Label4, 0, 1, 1, 3);
    bottom->addWidget(Label2, 1, 0);
    bottom->addWidget(Edit2, 1, 1);
    bottom->addWidget(Label10, 1, 2);
    bottom->addWidget(RxCalcEdit1, 1, 3);
    bottom->addWidget(Label5, 2, 0);
    bottom->addWidget(Label7, 2, 1);
    bottom->addWidget(Label6, 2, 2);
    bottom->addWidget(Label9, 2, 3);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addLayout(top);
    layout->addWidget(paygrid, 1);
    layout->addLayout(bottom);
    resize(620, 440);

    // RxCalcEdit1 is cast only so the list has one element type.
    for (QLineEdit *entry : {Edit1, Edit2, static_cast<QLineEdit *>(RxCalcEdit1)})
        entry->installEventFilter(this);
    Edit1->setFocus();
}

// Edit2 and RxCalcEdit1 stay disabled until loadSale has rows to return.
void TBACKSALE::buildEntries()
{
    Label8 = label("Label8", QStringLiteral("小票号码"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label3 = label("Label3", QStringLiteral("小票号码"), this);

    Label1 = label("Label1", QStringLiteral("明细编号："), this);
    Label4 = label("Label4", kNone, this);
    Label2 = label("Label2", QStringLiteral("退货数量："), this);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(kMaxQuantityLength);
    Edit2->setEnabled(false);
    Label10 = label("Label10", QStringLiteral("退货单价："), this);
    RxCalcEdit1 = new CalcEdit(this);
    RxCalcEdit1->setObjectName(QStringLiteral("RxCalcEdit1"));
    RxCalcEdit1->setText(QStringLiteral("0"));
    RxCalcEdit1->setEnabled(false);
    Label5 = label("Label5", QStringLiteral("退货数量："), this);
    Label7 = label("Label7", kNone, this);
    Label6 = label("Label6", QStringLiteral("退货金额："), this);
    Label9 = label("Label9", kNone, this);
}

void TBACKSALE::buildGrid()
{
    // The grid starts with one empty row; loadSale sets the real row count.
    paygrid = new QTableWidget(1, int(kGridColumns.size()), this);
    paygrid->setObjectName(QStringLiteral("paygrid"));
    paygrid->setFont(windowFont(kSongTi, 15));
    // With no focus on the grid, keys stay in the entries and pass through the event filter.
    paygrid->setFocusPolicy(Qt::NoFocus);
    paygrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    paygrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    paygrid->setSelectionMode(QAbstractItemView::SingleSelection);
    paygrid->verticalHeader()->hide();
    paygrid->horizontalHeader()->setMinimumSectionSize(0);
    QStringList titles;
    for (int column = 0; column < int(kGridColumns.size()); ++column) {
        titles << QString::fromUtf16(kGridColumns[column].title);
        paygrid->setColumnWidth(column, kGridColumns[column].width);
    }
    paygrid->setHorizontalHeaderLabels(titles);
    // Before a sale loads, lines_ is empty, so a click on the starting empty row is ignored and
    // showRow never reads its missing items.
    connect(paygrid, &QTableWidget::cellClicked, this, [this](int row) {
        if (row < int(lines_.size()))
            showRow(row);
    });
}

void TBACKSALE::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *system = MainMenu1->addMenu(QStringLiteral("系统[&S]"));
    N2 = system->addAction(QStringLiteral("退出"));
    QMenu *operation = MainMenu1->addMenu(QStringLiteral("操作[&O]"));
    N14 = operation->addAction(QStringLiteral("取消退货"));
    N15 = operation->addAction(QStringLiteral("结款退货"));
    operation->addSeparator();
    N5 = operation->addAction(QStringLiteral("重打单据"));
    N2->setObjectName(QStringLiteral("N2"));
    N14->setObjectName(QStringLiteral("N14"));
    N15->setObjectName(QStringLiteral("N15"));
    N5->setObjectName(QStringLiteral("N5"));
    // N2 leaves at once, while N14 asks first through leaveReturn.
    connect(N2, &QAction::triggered, this, &QDialog::reject);
    connect(N14, &QAction::triggered, this, &TBACKSALE::leaveReturn);
    connect(N15, &QAction::triggered, this, &TBACKSALE::N15Click);
}

bool TBACKSALE::eventFilter(QObject *watched, QEvent *event)
{
    // Keys go to the handler of the entry they were typed in; other events go to the base filter.
    if (event->type() == QEvent::KeyPress) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (watched == Edit1)
            return Edit1KeyDown(key);
        if (watched == Edit2)
            return Edit2KeyDown(key);
        if (watched == RxCalcEdit1)
            return RxCalcEdit1KeyDown(key);
    }
    return QDialog::eventFilter(watched, event);
}

bool TBACKSALE::Edit1KeyDown(const QKeyEvent &event)
{
    if (isEnter(event)) {
        // An empty receipt number is ignored, but Enter is still consumed.
        if (!Edit1->text().isEmpty())
            loadSale();
        return true;
    }
    if (isLeaveKey(event)) {
        // With nothing loaded, leaving needs no confirmation.
        if (lines_.empty())
            reject();
        else
            leaveReturn();
        return true;
    }
    if (event.key() == Qt::Key_F1) {
        setWindowTitle(QStringLiteral("F1 帮助"));
        if (help_)
            help_(this);
        return true;
    }
    return false;
}

bool TBACKSALE::Edit2KeyDown(const QKeyEvent &event)
{
    if (isEnter(event)) {
        // Enter is consumed whether or not the row is written.
        writeCurrentRow(true);
        return true;
    }
    return moveKey(event);
}

bool TBACKSALE::RxCalcEdit1KeyDown(const QKeyEvent &event)
{
    // Enter goes back to the quantity entry; the row is written only when the price reads above 0,
    // so a 0 or unreadable price is passed over without a message.
    if (isEnter(event)) {
        Edit2->setFocus();
        if (Currency::parse(RxCalcEdit1->text()).value_or(Currency()) > Currency())
            writeCurrentRow(false);
        return true;
    }
    if (event.key() == Qt::Key_Left) {
        Edit2->setFocus();
        return true;
    }
    return moveKey(event);
}

// The keys both entries share: rows up and down, leaving and settling.
bool TBACKSALE::moveKey(const QKeyEvent &event)
{
    // At the first or last row the key is still consumed and nothing moves.
    if (event.key() == Qt::Key_Up) {
        if (current_ > 0)
            showRow(current_ - 1);
        return true;
    }
    if (event.key() == Qt::Key_Down) {
        if (current_ + 1 < int(lines_.size()))
            showRow(current_ + 1);
        return true;
    }
    if (isLeaveKey(event)) {
        leaveReturn();
        return true;
    }
    if (isSettleKey(event)) {
        N15Click();
        return true;
    }
    return false;
}

void TBACKSALE::loadSale()
{
    const QString receiptNumber = Edit1->text();
    // When the read throws, lines_ keeps its old contents.
    try {
        lines_ = loadReturnedSale(dm_, receiptNumber);
    } catch (const DatabaseError &error) {
        reportDatabaseError(prompter_, error.message);
        return;
    }
    // An unknown number leaves lines_ empty and Edit1 enabled, so the cashier can type another.
    if (lines_.empty()) {
        prompter_.show(QStringLiteral("无效的销售小票号码!"));
        return;
    }
    receiptNumber_ = receiptNumber;
    Edit1->setEnabled(false);
    Edit1->setReadOnly(true);
    paygrid->setRowCount(int(lines_.size()));
    for (int row = 0; row < int(lines_.size()); ++row) {
        const QStringList texts = returnGridRow(lines_[row], row + 1);
        for (int column = 0; column < texts.size(); ++column)
            paygrid->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    Edit2->setEnabled(true);
    RxCalcEdit1->setEnabled(true);
    Edit2->setFocus();
    Label3->setText(receiptNumber_);
    Label3->show();
    Edit1->clear();
    Edit1->hide();
    // showRow fills Edit2 from the row's quantity cell; the next line replaces that text.
    showRow(0);
    // Enter at once returns all that is still returnable of the first row.
    Edit2->setText(general(lines_.front().backnum));
    showTotals();
}

// The entries take the grid's texts, so anything typed but not written for the previous row is
// dropped.
void TBACKSALE::showRow(int row)
{
    current_ = row;
    paygrid->selectRow(row);
    Edit2->setText(paygrid->item(row, kQuantityColumn)->text());
    Label4->setText(QStringLiteral("[%1]--%2").arg(row + 1).arg(lines_[row].spname));
    RxCalcEdit1->setText(paygrid->item(row, kPriceColumn)->text());
}

void TBACKSALE::writeCurrentRow(bool fromQuantityEntry)
{
    // Before a sale loads there is no row to write.
    if (current_ < 0)
        return;
    ReturnLine &line = lines_[current_];
    if (const std::optional<QString> refusal =
            writeReturnLine(line, Edit2->text(), RxCalcEdit1->text())) {
        prompter_.show(*refusal);
        return;
    }
    if (fromQuantityEntry)
        RxCalcEdit1->setFocus();
    // Only the three return cells change; for quantity 2 at price 12.5 the refund cell shows 25.
    const QStringList texts = returnGridRow(line, current_ + 1);
    for (const int column : {kQuantityColumn, kPriceColumn, kRefundColumn})
        paygrid->item(current_, column)->setText(texts[column]);
    showTotals();
}

void TBACKSALE::showTotals()
{
    const ReturnTotals totals = returnTotals(lines_);
    Label7->setText(general(totals.quantity));
    Label9->setText(general(totals.refund));
}

void TBACKSALE::leaveReturn()
{
    if (prompter_.ask(QStringLiteral("是否退出退货处理?"), kNotice, PromptButtons::YesNo,
                      PromptIcon::Question)
        == PromptAnswer::Yes)
        reject();
}

void TBACKSALE::N15Click()
{
    const ReturnTotals totals = returnTotals(lines_);
    // writeReturnLine accepts no returned quantity with a refund below a cent, so a refund total
    // of zero means no row is returned.
    if (totals.refund == Currency()) {
        prompter_.ask(QStringLiteral("没有退货！"), kNotice, PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    // lines_ is copied into the PendingReturn; this window closes only when settle_ answers true.
    if (settle_(*this, PendingReturn{receiptNumber_, lines_, totals}))
        accept();
}
