#pragma once

// The embedded store's SQL texts, generated at build time from the files in sqlite/.
extern const char16_t *const kSqliteTablesSql;
