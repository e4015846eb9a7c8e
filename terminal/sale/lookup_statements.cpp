#include "terminal/sale/lookup_statements.h"

std::span<const Statement> lookupStatements()
{
    return {};
}
