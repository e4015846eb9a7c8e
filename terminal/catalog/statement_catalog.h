#pragma once

#include "terminal/session/statement.h"

#include <vector>

// Every statement the terminal sends, from every module: what the catalog checks (both forms
// present, the embedded form prepares, the T-SQL form parses) run over.
std::vector<Statement> everyStatement();
