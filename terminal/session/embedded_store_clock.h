#pragma once

#include "terminal/session/clock.h"

#include <QSqlDatabase>

// Gives the embedded store the server's getdate(), read from the injected clock.
bool registerServerClock(const QSqlDatabase &db, const Clock &clock);
