/*
 * Runs the store tool executable, whose path is the TILLFRONT_STORE_TOOL macro, as a child
 * process. Each test checks its exit code (0 on success, 1 on failure, 2 on wrong usage) and its
 * error output. valueIn then opens the resulting file on its own short-lived SQLite connection and
 * reads one value. Each test works inside a fresh temporary directory provided by the fixture.
 */
#include "memory_store.h"

#include "terminal/session/testing/test_application.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Outcome {
    int exitCode;
    QString errors;
};

// The tool gets up to 30 seconds to finish. Its error output is decoded with the local 8-bit
// encoding.
Outcome runTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(TILLFRONT_STORE_TOOL), arguments);
    EXPECT_TRUE(tool.waitForFinished(30000));
    return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError())};
}

// The inner block destroys the database handle and the query before removeDatabase, so the
// connection is no longer in use when it is removed. This is also what allows the same connection
// name to be reused on every call.
QVariant valueIn(const QString &file, const QString &sql)
{
    const QString name = u"tool-test"_s;
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        if (query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

class StoreToolTest : public ::testing::Test {
protected:
    void SetUp() override { ensureTestApplication(); }
    QTemporaryDir dir;
};

// A row count of 0 from goods and the presence of m_sales_t show that the schema was created
// without any rows.
TEST_F(StoreToolTest, CreatesAnEmptyStore)
{
    const QString file = dir.filePath(u"store.db"_s);
    const Outcome outcome = runTool({u"create"_s, file});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_EQ(valueIn(file, u"select count(*) from goods"_s).toInt(), 0);
    EXPECT_TRUE(valueIn(file, u"select 1 from sqlite_master where name = 'm_sales_t'"_s).isValid());
}

TEST_F(StoreToolTest, CreatesTheDemoShopForTheGivenMachine)
{
    // An empty id is a machine whose disk serial cannot be read.
    for (const QString &hardid : {u"DISK-1"_s, u""_s}) {
        // The id is part of the file name, so the empty id writes demo.db and does not overwrite
        // demoDISK-1.db.
        const QString file = dir.filePath(u"demo%1.db"_s.arg(hardid));
        const Outcome outcome = runTool({u"create"_s, file, u"--demo"_s, hardid});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
        EXPECT_EQ(valueIn(file, u"select posid from m_poslist where hardid = '%1'"_s.arg(hardid)),
                  QVariant(u"01"_s))
            << hardid.toStdString();
    }
}

// The existing file must make the tool fail with exit code 1 and "already exists", and its bytes
// must stay exactly as written.
TEST_F(StoreToolTest, LeavesAnExistingFileAlone)
{
    const QString file = dir.filePath(u"store.db"_s);
    {
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("not a store");
    }
    const Outcome outcome = runTool({u"create"_s, file, u"--demo"_s, u"DISK-1"_s});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains(u"already exists"_s)) << outcome.errors.toStdString();
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("not a store"));
}

TEST_F(StoreToolTest, AnswersUsageForAnythingElse)
{
    // These cover no arguments, a missing path, an unknown command, --demo without an id, and an
    // unknown option.
    const QStringList wrong[] = {
        {},
        {u"create"_s},
        {u"drop"_s, dir.filePath(u"a.db"_s)},
        {u"create"_s, dir.filePath(u"a.db"_s), u"--demo"_s},
        {u"create"_s, dir.filePath(u"a.db"_s), u"--seed"_s, u"X"_s},
    };
    for (const QStringList &arguments : wrong) {
        const Outcome outcome = runTool(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(outcome.errors.contains(u"usage"_s));
    }
    // None of the rejected calls may leave a.db behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"a.db"_s)));
}

// The parent folder does not exist, so the store cannot be filled. The tool must report this with
// exit code 1 and must not leave the file in place.
TEST_F(StoreToolTest, RemovesTheFileWhenItCannotBeFilled)
{
    const QString file = dir.filePath(u"missing-folder/store.db"_s);
    const Outcome outcome = runTool({u"create"_s, file});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_FALSE(outcome.errors.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
