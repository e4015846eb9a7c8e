#pragma once

#include <QSqlDatabase>
#include <QtGlobal>

// The back office's two routines, as the embedded store provides them.

// sp_mdsale: accepts the committed sale (flag 1) or return (flag 2) numbered fkid, moving the
// stock of warehouse hid and adding to the shift document's item totals (buy_goods for sales,
// buy_goods2 for returns). Runs inside the caller's open transaction and neither begins nor
// ends one. Answers val: 1 accepted; 0 unknown sale or flag; -1 a database error. The caller
// commits on 1 and rolls back otherwise, which also undoes any partial work.
int spMdsale(QSqlDatabase &db, qint64 fkid, int bkid, int hid, int flag);

// dbo.finac_mdsale_detial with parameters a (store), b (terminal), c (shift), d (day as
// yyyy-MM-dd text): the statement the sales detail window sends, in each dialect, with the
// columns oper, bh, sj, kind, gname, unit, dj, sl, sm, zk, tm.
extern const char16_t *const kFinacMdsaleDetialTsql;
extern const char16_t *const kFinacMdsaleDetialSqlite;
