#pragma once

#include "terminal/session/database_error.h"

#include <QString>

class QSqlQuery;
class Tdm;
struct Statement;

// Steps of sending a statement; each refusal throws DatabaseError.

// The general queries exist only on an open connection.
void requireOpen(const Tdm &dm);
// Closes the query and prepares the statement in the connection's dialect.
void prepareStatement(Tdm &dm, QSqlQuery &query, const Statement &statement);
// Parameters go as text; an empty value is an empty text, never NULL.
void bindText(QSqlQuery &query, const QString &placeholder, const QString &value);
void executeStatement(QSqlQuery &query);
