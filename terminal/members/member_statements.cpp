#include "terminal/members/member_statements.h"

std::span<const Statement> memberStatements()
{
    return {};
}
