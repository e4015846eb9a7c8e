#pragma once

#include "terminal/session/testing/test_application.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// The smallest file the till takes for a store: a database with a terminal table, plus the
// given statements. False when the file cannot be made.
inline bool createMinimalStore(const QString &path, std::initializer_list<QString> statements = {})
{
    bool made = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("minimal-store"));
        db.setDatabaseName(path);
        made = db.open() && QSqlQuery(db).exec(QStringLiteral("create table m_poslist (hardid text)"));
        for (const QString &statement : statements)
            made = made && QSqlQuery(db).exec(statement);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("minimal-store"));
    return made;
}
