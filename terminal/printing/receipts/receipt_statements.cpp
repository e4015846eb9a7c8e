#include "terminal/printing/receipts/receipt_statements.h"

#include <array>

// SQL Server answers a sale's rows through the saleid index, that is by id; the embedded
// store is told so.

const Statement kReceiptSaleLines{u"ReceiptSaleLines", u" select * from  m_sales_d where saleid=:A",
                                  u"select * from m_sales_d where saleid=:A order by id"};

const Statement kReceiptPayment{u"ReceiptPayment", u"select * from  m_syfk_m where saleid=:A",
                                u"select * from m_syfk_m where saleid=:A order by id"};

std::span<const Statement> receiptStatements()
{
    static const std::array<Statement, 2> all{kReceiptSaleLines, kReceiptPayment};
    return all;
}
