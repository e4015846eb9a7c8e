#pragma once

#include <QSqlDatabase>
#include <QString>

// Creates every table and index of the store database in an open, empty SQLite database, in
// one transaction: all of it or nothing. False with the failing statement's error otherwise.
bool createEmbeddedStore(QSqlDatabase &db, QString *error);
