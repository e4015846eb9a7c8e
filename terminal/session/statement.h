#pragma once

#include <QStringView>

// One statement the terminal sends, in both dialects: the SQL Server text exactly as the
// back office expects it, and the embedded store's text that gives the same result.
struct Statement {
    const char16_t *name;
    const char16_t *tsql;
    const char16_t *sqlite;
};
