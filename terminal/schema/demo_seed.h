#pragma once

#include <QSqlDatabase>
#include <QString>

// Fills a freshly created store with a small shop: items with barcodes and cases, prices of
// every kind, stock, promotions, members and stored-value cards, trading partners, operators,
// the store profile, a shift plan covering the whole day, and this machine (hardid) registered
// as terminal "01" of store "001" (an empty hardid is a machine whose disk serial cannot be
// read). One transaction: all of it or nothing.
// The demo logins are listed in terminal/schema/README.md.
bool seedDemoStore(QSqlDatabase &db, const QString &hardid, QString *error);
