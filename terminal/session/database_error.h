#pragma once

#include <QString>

class Prompter;
class QSqlQuery;

// A statement the store refused; it ends the command that sent it, with the store's message.
struct DatabaseError {
    QString message;
};

// Shows a refused statement the way every command of the till does: the store's message in an
// error box captioned with the application title.
void reportDatabaseError(Prompter &prompter, const QString &message);
void reportDatabaseError(Prompter &prompter, const QSqlQuery &query);
