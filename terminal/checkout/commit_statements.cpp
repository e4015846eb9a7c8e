#include "terminal/checkout/commit_statements.h"

std::span<const Statement> commitStatements()
{
    return {};
}
