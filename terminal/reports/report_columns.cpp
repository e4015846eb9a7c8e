/*
 * Defines the column sets of the detail and summary windows. From any one set it derives the grid
 * columns, field names, titles and field types, all in the set's order. Both summary sets come
 * from summaryColumns and share fields, types, display functions and title alignment, differing
 * only in two widths. Each set is built once on first use and returned by reference, so a
 * FormattedColumns holding that reference stays valid.
 */
#include "terminal/reports/report_columns.h"

#include "common/money/currency.h"
#include "common/money/number_format.h"

namespace {

using Type = Dataset::FieldType;

constexpr Qt::Alignment kCentred = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// A column the grid gives no width of its own.
constexpr int kDefaultWidth = 64;

// Null shows as empty text; any other value goes through Currency before being shown with two
// fixed decimals.
QString moneyText(const QVariant &value)
{
    return value.isNull() ? QString() : formatFixed(Currency::fromDouble(value.toDouble()), 2);
}

QString generalText(const QVariant &value)
{
    return value.isNull() ? QString() : formatGeneral(value.toDouble());
}

QString hashDotZeroZero(const QVariant &value)
{
    return value.isNull() ? QString() : formatPattern(value.toDouble(), u"#.00");
}

// The unit and money widths are the only parameters: sales pass 38 and 123, returns 39 and 124.
// Number, price and money are Float, so cellAlignment puts their cells at the right, and their
// titles are set right too; the other titles are centred.
ReportColumns summaryColumns(int unitWidth, int moneyWidth)
{
    return {
        {QStringLiteral("goods_code"), QStringLiteral("商品编号"), 94, Type::String, nullptr,
         kCentred},
        {QStringLiteral("goods_name"), QStringLiteral("商品名称"), 144, Type::String, nullptr,
         kCentred},
        {QStringLiteral("goods_unit1"), QStringLiteral("单位"), unitWidth, Type::String, nullptr,
         kCentred},
        {QStringLiteral("goods_number"), QStringLiteral("数量"), 77, Type::Float, generalText,
         kRight},
        {QStringLiteral("goods_price"), QStringLiteral("价格"), kDefaultWidth, Type::Float,
         hashDotZeroZero, kRight},
        {QStringLiteral("goods_money"), QStringLiteral("金额"), moneyWidth, Type::Float,
         hashDotZeroZero, kRight},
    };
}

}  // namespace

const ReportColumns &detailColumns()
{
    // Only the Currency columns have a display function; the rest show their values as they stand.
    // sj is FixedString, so its cells stay at the left.
    static const ReportColumns columns = {
        {QStringLiteral("oper"), QStringLiteral("操作员"), 70, Type::String},
        {QStringLiteral("bh"), QStringLiteral("编号"), 76, Type::String},
        {QStringLiteral("sj"), QStringLiteral("时间"), 67, Type::FixedString},
        {QStringLiteral("kind"), QStringLiteral("类型"), 39, Type::String},
        {QStringLiteral("gname"), QStringLiteral("商品"), 88, Type::String},
        {QStringLiteral("unit"), QStringLiteral("单位"), 31, Type::String},
        {QStringLiteral("dj"), QStringLiteral("单价"), 81, Type::Currency, moneyText},
        {QStringLiteral("sl"), QStringLiteral("数量"), 35, Type::Integer},
        {QStringLiteral("sm"), QStringLiteral("金额"), 82, Type::Currency, moneyText},
        {QStringLiteral("zk"), QStringLiteral("折扣"), 46, Type::Currency, moneyText},
        {QStringLiteral("tm"), QStringLiteral("小计"), 99, Type::Currency, moneyText},
    };
    return columns;
}

const ReportColumns &summarySalesColumns()
{
    static const ReportColumns columns = summaryColumns(38, 123);
    return columns;
}

const ReportColumns &summaryReturnsColumns()
{
    static const ReportColumns columns = summaryColumns(39, 124);
    return columns;
}

// Only the numeric types go right. String, FixedString, Date and every other type fall to the
// left, and all are vertically centred.
Qt::Alignment cellAlignment(const ReportColumn &column)
{
    switch (column.type) {
    case Type::SmallInt:
    case Type::Integer:
    case Type::Word:
    case Type::AutoInc:
    case Type::Float:
    case Type::Currency:
    case Type::Bcd:
        return kRight;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Each grid column takes the field, title and width; type and display stay with the report
// columns.
std::vector<DataGrid::Column> gridColumns(const ReportColumns &columns)
{
    std::vector<DataGrid::Column> grid;
    for (const ReportColumn &c : columns)
        grid.push_back({c.field, c.title, c.width});
    return grid;
}

QStringList fieldNames(const ReportColumns &columns)
{
    QStringList names;
    for (const ReportColumn &c : columns)
        names << c.field;
    return names;
}

// Titles in column order, matching fieldNames index for index.
QStringList titles(const ReportColumns &columns)
{
    QStringList all;
    for (const ReportColumn &c : columns)
        all << c.title;
    return all;
}

std::vector<Dataset::FieldType> fieldTypes(const ReportColumns &columns)
{
    std::vector<Dataset::FieldType> types;
    for (const ReportColumn &c : columns)
        types.push_back(c.type);
    return types;
}
