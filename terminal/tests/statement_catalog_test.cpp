/*
 * Checks the statement catalog. Every Statement that everyStatement lists must have a unique,
 * non-empty name and two non-blank forms. Every statement must also pass Tdm::prepare on a freshly
 * created embedded store.
 */
#include "terminal/catalog/statement_catalog.h"
#include "terminal/schema/store_schema.h"
#include "terminal/session/tdm.h"
#include "terminal/session/testing/test_application.h"

#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(StatementCatalog, EveryStatementHasBothFormsAndAUniqueName)
{
    QSet<QString> names;
    for (const Statement &s : everyStatement()) {
        const QString name = QString::fromUtf16(s.name);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
        EXPECT_FALSE(QString::fromUtf16(s.tsql).trimmed().isEmpty()) << name.toStdString();
        EXPECT_FALSE(QString::fromUtf16(s.sqlite).trimmed().isEmpty()) << name.toStdString();
    }
}

TEST(StatementCatalog, EveryEmbeddedFormPreparesAgainstTheSchema)
{
    ensureTestApplication();

    QTemporaryDir dir;
    {
        // A separate named connection builds the schema and is closed and removed before Tdm opens
        // the same file.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("create"));
        db.setDatabaseName(dir.filePath(QStringLiteral("store.db")));
        ASSERT_TRUE(db.open());
        QString error;
        ASSERT_TRUE(createEmbeddedStore(db, &error)) << error.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("create"));
    // Link.ini names store.db, the file that Tdm's OpenDatabase opens in the temporary folder.
    QFile link(dir.filePath(QStringLiteral("Link.ini")));
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    link.write("[POS]\r\nEmbeddedStore=store.db\r\n");
    link.close();

    SettableClock serverClock(QDateTime(QDate(2026, 12, 12), QTime(13, 0)));
    Tdm dm(dir.path(), serverClock);
    TerminalContext context;
    ASSERT_TRUE(dm.OpenDatabase(context));
    for (const Statement &s : everyStatement()) {
        // A new query for each statement keeps one failed prepare from touching the next, and the
        // message names the failing statement with the driver's error.
        QSqlQuery query(dm.UniConnection1());
        EXPECT_TRUE(dm.prepare(query, s))
            << QString::fromUtf16(s.name).toStdString() << ": " << query.lastError().text().toStdString();
    }
}

}  // namespace
