/*
 * Defines the T-SQL statement that reads the table function, with placeholders :a to :d bound by
 * the caller.
 */
#include "terminal/schema/embedded_routines.h"

const char16_t *const kFinacMdsaleDetialTsql =
    u"select *   from dbo.finac_mdsale_detial(:a,:b,:c,:d)";
