#pragma once

#include "common/money/currency.h"
#include "terminal/checkout/tender.h"
#include "terminal/sale/sale_entry_state.h"
#include "terminal/session/terminal_context.h"

#include <QString>

// The till, shift and member the commit tests and the crash tool work with; the store they
// open is arranged to match (commit_fixture.h).
namespace commit_scenario {

inline const QString kSaleNumber = QStringLiteral("0000000042");
inline const QString kHardid = QStringLiteral("HD-01");
inline const QString kWorkid = QStringLiteral("02");
inline const QString kDateno = QStringLiteral("2026-03-04");
inline const QString kMemberId = QStringLiteral("5");
inline const QString kMemberCard = QStringLiteral("VIP001");

inline TerminalContext tillContext()
{
    TerminalContext c;
    c.operatorId = QStringLiteral("7");
    c.operatorName = QStringLiteral("收银员甲");
    c.hardid = kHardid;
    c.macid = QStringLiteral("M01");
    c.posid = QStringLiteral("P01");
    c.workid = kWorkid;
    c.buyid = QStringLiteral("12");
    c.dateno = kDateno;
    c.bankid = QStringLiteral("7");
    c.houseid = QStringLiteral("1");
    c.bankrate = *Currency::parse(u"0.006");
    c.Less = QStringLiteral("1");
    return c;
}

inline SaleEntryState plainSale()
{
    SaleEntryState s;
    s.saleNumber = kSaleNumber;
    return s;
}

inline SaleEntryState memberSale()
{
    SaleEntryState s = plainSale();
    s.member.identified = true;
    s.member.id = kMemberId;
    s.member.code = kMemberCard;
    return s;
}

inline Currency money(const char16_t *text)
{
    return *Currency::parse(QStringView(text));
}

// Paid exactly: cash for whatever the cards and the discount leave of the amount due.
inline Tender paidTender(double due, Currency discount = {}, Currency storedValue = {},
                         Currency bankCard = {})
{
    Tender t;
    t.FDue = due;
    t.FDiscount = discount;
    t.FStoredValue = storedValue;
    t.FBankCard = bankCard;
    t.FCash = Currency::fromDouble(due) - discount - storedValue - bankCard;
    t.received = QStringLiteral("%1").arg(due - discount.toDouble(), 0, 'f', 2);
    t.change = QStringLiteral("0.00");
    t.owed = QStringLiteral("0.00");
    return t;
}

// A member's sale of 100 with a discount of 5, 20 from the stored-value card and 25 by bank card.
inline Tender memberTender()
{
    return paidTender(100, money(u"5"), money(u"20"), money(u"25"));
}

}  // namespace commit_scenario
