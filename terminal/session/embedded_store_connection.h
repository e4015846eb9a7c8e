#pragma once

#include "terminal/session/clock.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

// Opens the embedded store file on db (a QSQLITE connection not yet open) for the till: the
// write-ahead journal with full synchronisation, so a reader never makes a till's commit fail
// and a commit survives a power cut; a busy timeout; the server clock as getdate().
// Answers nothing when the store is ready, otherwise the cashier's message: what is wrong,
// what to do, and the driver's own text after it.
std::optional<QString> openEmbeddedStore(QSqlDatabase &db, const QString &path,
                                         const Clock &serverClock);

// How long a write bracket waits for another writer of the store file before it is refused.
inline constexpr int kEmbeddedStoreBusyTimeoutMs = 10000;
