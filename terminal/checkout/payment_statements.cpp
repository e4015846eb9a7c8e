#include "terminal/checkout/payment_statements.h"

std::span<const Statement> paymentStatements()
{
    return {};
}
