#include "terminal/sale/pickers/picker_statements.h"

std::span<const Statement> pickerStatements()
{
    return {};
}
