/*
 * Walks every statement in shiftStatements and checks three things: its name is not used twice,
 * its T-SQL text is not blank, and its SQLite text prepares on the test store.
 */
#include "terminal/shift/shift_statements.h"

#include "terminal/shift/tests/shift_store.h"

#include <QSqlError>
#include <QSqlQuery>

#include <set>

namespace {

using ShiftStatementsTest = ShiftStoreTest;

TEST_F(ShiftStatementsTest, EveryStatementHasBothFormsAndTheEmbeddedOnePrepares)
{
    std::set<std::u16string_view> names;
    for (const Statement &statement : shiftStatements()) {
        const QString name = QString::fromUtf16(statement.name);
        SCOPED_TRACE(name.toStdString());
        // insert reports false for a name already seen, which fails the case for a duplicate.
        EXPECT_TRUE(names.insert(statement.name).second);
        EXPECT_FALSE(QString::fromUtf16(statement.tsql).trimmed().isEmpty());
        QSqlQuery query(dm->UniConnection1());
        EXPECT_TRUE(query.prepare(QString::fromUtf16(statement.sqlite)))
            << query.lastError().text().toStdString();
    }
}

}  // namespace
