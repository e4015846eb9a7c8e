#include "terminal/reports/sales_report_statements.h"

#include "terminal/schema/embedded_routines.h"

#include <array>

const Statement kReportShiftList{
    u"ReportShiftList",
    u"select * from m_workid where macid=:a",
    u"select * from m_workid where macid=:a"};

// The back office's table function; the embedded store answers it with SQL compiled in from
// the schema folder.
const Statement kSalesDetailRows{u"FinacMdsaleDetial", kFinacMdsaleDetialTsql,
                                 kFinacMdsaleDetialSqlite};

// The day goes as 'yyyy-MM-dd' text; the embedded store keeps dateno as its midnight
// 'yyyy-MM-dd HH:mm:ss' text.
const Statement kReportShiftDocument{
    u"ReportShiftDocument",
    u"select buyid  from m_mac_daysum_info  where macid=:a and posid=:b and workid=:c and "
    u"dateno=:d",
    u"select buyid  from m_mac_daysum_info  where macid=:a and posid=:b and workid=:c and "
    u"dateno=datetime(:d)"};

const Statement kShiftSalesByItem{
    u"ShiftSalesByItem",
    u"select goods_code,goods_name,goods_unit1,goods_number,goods_price,goods_money  "
    u"from buy_goods\r\n"
    u"where buy_id=:A\r\n"
    u"order by goods_code",
    u"select goods_code,goods_name,goods_unit1,goods_number,goods_price,goods_money  "
    u"from buy_goods\r\n"
    u"where buy_id=:A\r\n"
    u"order by goods_code"};

const Statement kShiftReturnsByItem{
    u"ShiftReturnsByItem",
    u"select goods_code,goods_name,goods_unit1,goods_number,goods_price,goods_money  "
    u"from buy_goods2\r\n"
    u"where buy_id=:A\r\n"
    u"order by goods_code",
    u"select goods_code,goods_name,goods_unit1,goods_number,goods_price,goods_money  "
    u"from buy_goods2\r\n"
    u"where buy_id=:A\r\n"
    u"order by goods_code"};

std::span<const Statement> salesReportStatements()
{
    static const std::array all{kReportShiftList, kSalesDetailRows, kReportShiftDocument,
                                kShiftSalesByItem, kShiftReturnsByItem};
    return all;
}
