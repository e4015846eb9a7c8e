/*
 * Builds the main window's widgets. A fixed-height top panel shows the sale number and member
 * labels, and the sale grid takes all remaining height. A fixed-height bottom panel holds the
 * item-code and quantity entries and the large total, and below it sits the status bar of
 * caption/value panel pairs. The grid starts on an empty model carrying the sale-line fields, and
 * NameColumnFill keeps the item-name column filling the grid's spare width. buildLayout needs
 * MainMenu1 already built, and it points key events from the entries and the grid to the window's
 * filter.
 */
#include "terminal/widgets/calc_edit.h"
#include "terminal/widgets/data_grid.h"
#include "terminal/app/status_panels.h"
#include "terminal/app/tmain.h"
#include "terminal/session/window_fonts.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTopPanelHeight = 48;
constexpr int kBottomPanelHeight = 76;
// Used both as the code entry's maximum length and as the digit count the code column must fit.
constexpr int kItemCodeLength = 15;
constexpr int kClientWidth = 850;
constexpr int kClientHeight = 554;
constexpr int kCodeColumnWidth = 139;
constexpr int kNameColumnWidth = 230;
// Shared by the column list and NameColumnFill, which finds the name column by this field.
const QString kNameField = QStringLiteral("spname");

QLabel *namedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Wide enough for the longest code the item-code entry takes, in the grid's font: a cell
// leaves a focus margin and a pixel each side of its text, and the grid line takes one more.
int codeColumnWidth(const QFont &gridFont)
{
    // Example: a focus margin of 2 gives 3 per side. Fifteen zeros 9 pixels wide measure 135, plus
    // 6 and 1 for the grid line makes 142, which beats the 139 floor.
    const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    const int code = QFontMetrics(gridFont).horizontalAdvance(QString(kItemCodeLength, u'0'));
    return std::max(kCodeColumnWidth, code + 2 * margin + 1);
}

std::vector<DataGrid::Column> saleColumns(const QFont &gridFont)
{
    using Footer = DataGrid::Footer;
    // The code column's footer shows 合计, while the quantity and amount columns show sums. The cb
    // column is kept but hidden.
    return {
        {.field = QStringLiteral("spcode"), .title = QStringLiteral("商品编码"),
         .width = codeColumnWidth(gridFont), .footer = Footer::Text,
         .footerText = QStringLiteral("合计")},
        {.field = kNameField, .title = QStringLiteral("商品名称"), .width = kNameColumnWidth},
        {.field = QStringLiteral("unit"), .title = QStringLiteral("单位"), .width = 100},
        {.field = QStringLiteral("dj"), .title = QStringLiteral("单价"), .width = 100},
        {.field = QStringLiteral("sl"), .title = QStringLiteral("数量"), .width = 88,
         .footer = Footer::Sum},
        {.field = QStringLiteral("je"), .title = QStringLiteral("金额"), .width = 100,
         .footer = Footer::Sum},
        {.field = QStringLiteral("cb"), .title = QString(), .width = 64, .visible = false},
    };
}

// The fields of a sale line, in the order the working table holds them.
QStringList saleLineFields()
{
    return {QStringLiteral("id"),    QStringLiteral("goodid"), QStringLiteral("spcode"),
            QStringLiteral("spname"), QStringLiteral("unit"),  QStringLiteral("dj"),
            QStringLiteral("cb"),    QStringLiteral("sl"),     QStringLiteral("zk"),
            QStringLiteral("je"),    QStringLiteral("zkje"),   QStringLiteral("POSID"),
            QStringLiteral("macid"), QStringLiteral("opid"),   QStringLiteral("sfcx"),
            QStringLiteral("saleid"), QStringLiteral("sj"),    QStringLiteral("trtype")};
}

// The item name takes the width the other columns leave, so that the grid reaches the window's
// right edge on any screen; it never gets narrower than its own width.
class NameColumnFill : public QObject {
public:
    explicit NameColumnFill(DataGrid *grid)
        : QObject(grid)
        , grid_(grid)
    {
        // The filter watches the viewport, since the viewport's width is what the column has to
        // fill.
        grid->viewport()->installEventFilter(this);
        // After the grid's own handler, which gives every column its width again.
        connect(grid->model(), &QAbstractItemModel::modelReset, this, &NameColumnFill::fill);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            fill();
        return QObject::eventFilter(watched, event);
    }

private:
    // Skips quietly if the grid has no name column.
    void fill()
    {
        const int column = grid_->columnOf(kNameField);
        if (column < 0)
            return;
        const QHeaderView *header = grid_->horizontalHeader();
        // The header's length is the sum of its column sections; taking away the name column's own
        // section leaves what the others use.
        const int others = header->length() - header->sectionSize(column);
        // Example: in a 900-pixel viewport with the other columns summing to 527, the name column
        // gets 373. In a 600-pixel viewport, 73 is raised to 230 and the grid scrolls sideways.
        grid_->setColumnWidth(column, std::max(kNameColumnWidth, grid_->viewport()->width() - others));
    }

    DataGrid *grid_;
};

std::vector<StatusPanels::Panel> statusPanels()
{
    // Each value panel, at an odd index, follows its caption; the window writes values by index,
    // such as the clock at 9.
    return {
        {30, QStringLiteral("门店")},   {100, QString()}, {40, QStringLiteral("收银员")},
        {60, QString()},                {30, QStringLiteral("班次")}, {50, QString()},
        {50, QStringLiteral("POS机号")}, {45, QString()}, {30, QStringLiteral("时间")},
        {120, QString()},               {55, QStringLiteral("是否会员")}, {50, QString()},
        {45, QStringLiteral("单/多件")}, {40, QString()}, {30, QStringLiteral("序号")},
        {50, QString()},                {60, QStringLiteral("模式")}, {50, QString()},
    };
}

}  // namespace

void TMAIN::buildLayout()
{
    setObjectName(QStringLiteral("MAIN"));
    setWindowTitle(QStringLiteral("Corvela零售平台 TILLMAX 管理软件 V4.53"));
    setFont(windowFont(kSongTi, 15));

    auto *client = new QWidget(this);
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QWidget(client);
    top->setFixedHeight(kTopPanelHeight);
    auto *topRow = new QHBoxLayout(top);
    topRow->addWidget(new QLabel(QStringLiteral("销售单号:"), top));
    saleids = namedLabel("saleids", QString(), top);
    topRow->addWidget(saleids);
    topRow->addSpacing(40);
    Label9 = namedLabel("Label9", QStringLiteral("会员"), top);
    Label101 = namedLabel("Label101", QString(), top);
    Label12 = namedLabel("Label12", QString(), top);
    Label14 = namedLabel("Label14", QString(), top);
    Label16 = namedLabel("Label16", QString(), top);
    topRow->addWidget(Label9);
    topRow->addWidget(Label101);
    topRow->addWidget(new QLabel(QStringLiteral("会员卡号:"), top));
    topRow->addWidget(Label12);
    topRow->addWidget(new QLabel(QStringLiteral("积分:"), top));
    topRow->addWidget(Label14);
    topRow->addWidget(new QLabel(QStringLiteral("金额:"), top));
    topRow->addWidget(Label16);
    topRow->addStretch();
    column->addWidget(top);

    // The grid font is a bold 21-pixel 宋体; the code column width is measured in this same font.
    const QFont gridFont = windowFont(kSongTi, 21, true);
    saleshow = new DataGrid(saleColumns(gridFont), client);
    saleshow->setObjectName(QStringLiteral("saleshow"));
    saleshow->setFont(gridFont);
    new NameColumnFill(saleshow);
    // An empty model with one column per sale-line field, each labelled by its field name, so the
    // grid has its columns before any sale exists.
    noSaleLines_ = new QStandardItemModel(0, int(saleLineFields().size()), this);
    noSaleLines_->setHorizontalHeaderLabels(saleLineFields());
    saleshow->setSourceModel(noSaleLines_);
    column->addWidget(saleshow, 1);

    auto *bottom = new QWidget(client);
    bottom->setFixedHeight(kBottomPanelHeight);
    auto *bottomRow = new QHBoxLayout(bottom);
    bottomRow->addWidget(new QLabel(QStringLiteral("商品编码："), bottom));
    Edit1 = new QLineEdit(bottom);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(kItemCodeLength);
    bottomRow->addWidget(Edit1);
    bottomRow->addWidget(new QLabel(QStringLiteral("数量："), bottom));
    RxCalcEdit1 = new CalcEdit(bottom);
    RxCalcEdit1->setObjectName(QStringLiteral("RxCalcEdit1"));
    RxCalcEdit1->setText(QStringLiteral("1"));
    bottomRow->addWidget(RxCalcEdit1);
    Edit3 = new QLineEdit(bottom);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    // Edit3 stays hidden and outside the layout, yet it exists for clearEdit3.
    Edit3->hide();
    Edit4 = new QLineEdit(bottom);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    Edit4->setReadOnly(true);
    bottomRow->addWidget(Edit4);
    bottomRow->addStretch();
    // The total and its caption share one 56-pixel 黑体.
    const QFont heiti = windowFont(kHeiTi, 56);
    auto *totalCaption = new QLabel(QStringLiteral("合计:"), bottom);
    totalCaption->setFont(heiti);
    bottomRow->addWidget(totalCaption);
    Label3 = namedLabel("Label3", QStringLiteral("0"), bottom);
    Label3->setFont(heiti);
    bottomRow->addWidget(Label3);
    column->addWidget(bottom);

    StatusBar1 = new StatusPanels(statusPanels(), client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    column->addWidget(StatusBar1);

    setCentralWidget(client);
    // This size is the one the window returns to when un-maximized; the menu bar's height is added
    // so the client area gets its full 554 pixels.
    resize(kClientWidth, kClientHeight + MainMenu1->sizeHint().height());
    setWindowState(Qt::WindowMaximized);

    // Menu shortcuts act before an entry sees its key, Del included.
    for (QLineEdit *entry : {Edit1, static_cast<QLineEdit *>(RxCalcEdit1), Edit4})
        entry->installEventFilter(this);
    saleshow->installEventFilter(this);
    // Where the cashier's keys go when the window first becomes active.
    Edit1->setFocus();
}
