/*
 * Checks runStoreCommand, which runs a piece of store work. When the work throws a DatabaseError,
 * it shows the error text under the application title and leaves no transaction open; work that
 * runs through is left as it is. The fixture opens an empty store in a temporary folder.
 * committedLines counts rows through a second connection, which sees only committed data.
 */
#include "terminal/session/store_command.h"

#include "terminal/schema/testing/empty_store.h"
#include "terminal/app/tests/test_application.h"
#include "terminal/session/database_error.h"
#include "terminal/session/testing/scripted_prompter.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StoreCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        ASSERT_TRUE(folder.isValid());
        dm = openEmptyStore(folder.path(), clock, "printid=41\r\n");
    }

    // Lines another connection sees: only what was committed.
    int committedLines()
    {
        // Stays -1 when the count cannot be read, which sets that apart from an empty table.
        int count = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "store-command-reader");
            db.setDatabaseName(folder.filePath("store.db"));
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            if (query.exec("select count(*) from m_sales_t") && query.next())
                count = query.value(0).toInt();
        }
        // Called after the block, so the QSqlDatabase handle is gone before the connection is
        // removed.
        QSqlDatabase::removeDatabase("store-command-reader");
        return count;
    }

    void insertLine(int id)
    {
        QSqlQuery query(dm->UniConnection1());
        ASSERT_TRUE(query.exec(QString("insert into m_sales_t (id, saleid) values (%1, 42)").arg(id)));
    }

    QTemporaryDir folder;
    SettableClock clock{QDateTime(QDate(2026, 3, 4), QTime(9, 0))};
    ScriptedPrompter prompter;
    std::unique_ptr<Tdm> dm;
};

TEST_F(StoreCommandTest, RefusedCommandLeavesNothingOpen)
{
    runStoreCommand(*dm, prompter, [this] {
        ASSERT_TRUE(dm->UniTransaction1().StartTransaction());
        insertLine(1);
        throw DatabaseError{"对象名 'm_syfk_m' 无效。"};
    });
    EXPECT_FALSE(dm->UniTransaction1().Active());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QString("对象名 'm_syfk_m' 无效。"));
    EXPECT_EQ(prompter.shown[0].caption, kApplicationTitle);
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);

    // The half-done work is gone, and the next statement commits on its own.
    insertLine(2);
    EXPECT_EQ(committedLines(), 1);
}

TEST_F(StoreCommandTest, CommandThatRunsThroughIsLeftAlone)
{
    // Work that does not throw shows no prompt, and its write stands.
    runStoreCommand(*dm, prompter, [this] { insertLine(1); });
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(committedLines(), 1);
}

}  // namespace
