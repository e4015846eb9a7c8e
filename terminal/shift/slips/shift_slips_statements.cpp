/*
 * Defines the day-summary lookup used by the slips, in two SQL texts with the same parameters, and
 * lists it as the only slip statement.
 */
#include "terminal/shift/slips/shift_slips_statements.h"

#include <array>

const Statement kSlipDaySummary{
    u"SlipDaySummary",
    u"select * from m_mac_daysum_info where macid=:a and posid=:b And workid =:c and  dateno=:d and hardid=:e",
    u"select * from m_mac_daysum_info where macid=:a and posid=:b and workid=:c and dateno=:d and hardid=:e"};

std::span<const Statement> shiftSlipsStatements()
{
    // A function-local static, so the span returned stays valid after the call.
    static const std::array<Statement, 1> all{kSlipDaySummary};
    return all;
}
