#include "terminal/printing/receipts/receipt_statements.h"

std::span<const Statement> receiptStatements()
{
    return {};
}
