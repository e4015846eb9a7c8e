#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// One application object for a test binary that opens stores; never destroyed, since Qt's
// own globals may already be gone at exit.
inline void ensureCoreApplication()
{
    static int argc = 1;
    static char name[] = "store_test";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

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
