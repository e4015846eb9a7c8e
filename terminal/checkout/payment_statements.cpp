/*
 * Defines the two statements the payment window runs, each in both forms, and lists them for the
 * catalog.
 */
#include "terminal/checkout/payment_statements.h"

#include <array>

const Statement kReadTerminalBuyId{
    u"ReadTerminalBuyId",
    u"select buyid from m_poslist where hardid=:a",
    u"select buyid from m_poslist where hardid=:a"};

// With no GROUP BY, a sale without lines still returns one row, holding NULL sums.
const Statement kSumSaleLines{
    u"SumSaleLines",
    u"select sum(je),sum(zkje),sum(cb*sl),sum(sl) from m_sales_t where saleid=:Sid",
    u"select sum(je),sum(zkje),sum(cb*sl),sum(sl) from m_sales_t where saleid=:Sid"};

std::span<const Statement> paymentStatements()
{
    static const std::array all{kReadTerminalBuyId, kSumSaleLines};
    return all;
}
