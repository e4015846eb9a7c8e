#pragma once

// The back office's table function, as each dialect provides it. Its procedure sp_mdsale lives
// with the session (terminal/session/store_routines.h), which the terminal calls.

// dbo.finac_mdsale_detial with parameters a (store), b (terminal), c (shift), d (day as
// yyyy-MM-dd text): the statement the sales detail window sends, in each dialect, with the
// columns oper, bh, sj, kind, gname, unit, dj, sl, sm, zk, tm.
extern const char16_t *const kFinacMdsaleDetialTsql;
extern const char16_t *const kFinacMdsaleDetialSqlite;
