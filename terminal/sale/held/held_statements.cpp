/*
 * Defines the SQL for holding and taking back. Each statement is a name with two texts, and the
 * second text adds ordering where the list and the lines need it. heldSalesStatements gathers all
 * seven into one static array so they can be handled together.
 */
#include "terminal/sale/held/held_statements.h"

#include <array>

// The copy uses select *, so m_sales_g must have the same columns in the same order as m_sales_t.
const Statement kHoldSaleLines{
    u"HoldSaleLines",
    u"insert into m_sales_g select * from m_sales_t where saleid = :saleid",
    u"insert into m_sales_g select * from m_sales_t where saleid = :saleid"};

const Statement kRemoveHeldSaleLines{
    u"RemoveHeldSaleLines",
    u"delete from m_sales_t where saleid =:saleid",
    u"delete from m_sales_t where saleid =:saleid"};

// Only whether any row is held matters, so the store counts them instead of sending them all.
const Statement kCountHeldRows{
    u"CountHeldRows",
    u"select count(*) from m_sales_g",
    u"select count(*) from m_sales_g"};

// The same column rule applies in reverse. Here the sale number binds as :gdh, the placeholder
// TakeBackHeldSale passes to moveLines.
const Statement kTakeBackSaleLines{
    u"TakeBackSaleLines",
    u"insert into m_sales_t select * from m_sales_g where saleid = :gdh",
    u"insert into m_sales_t select * from m_sales_g where saleid = :gdh"};

const Statement kRemoveTakenBackLines{
    u"RemoveTakenBackLines",
    u"delete from m_sales_g where saleid=:gdh",
    u"delete from m_sales_g where saleid=:gdh"};

// The embedded store's distinct gives no order of itself; the list stands oldest number first.
const Statement kHeldSalesList{
    u"HeldSalesList",
    u"select distinct(saleid) from m_sales_g where posid=:b and macid=:a",
    u"select distinct(saleid) from m_sales_g where posid=:b and macid=:a order by saleid"};

// Only the four columns the lines grid shows are read; the second text orders the lines by id.
const Statement kHeldSaleLines{
    u"HeldSaleLines",
    u"SELECT spname, unit, dj, sl FROM m_sales_g\r\n"
    u"WHERE\r\n"
    u"  saleid = :saleid",
    u"SELECT spname, unit, dj, sl FROM m_sales_g WHERE saleid = :saleid order by id"};

std::span<const Statement> heldSalesStatements()
{
    // The array holds copies built on the first call, and being static, it keeps the returned span
    // valid.
    static const std::array all{kHoldSaleLines,    kRemoveHeldSaleLines,  kCountHeldRows,
                                kTakeBackSaleLines, kRemoveTakenBackLines, kHeldSalesList,
                                kHeldSaleLines};
    return all;
}
