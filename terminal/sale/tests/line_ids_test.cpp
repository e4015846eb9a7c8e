/*
 * Checks the three parts of line-id allocation. LineIds turns the clock into the year followed by
 * the millisecond of the year, and never repeats an id it has handed out. isTakenLineId tells a
 * duplicate-key refusal on m_sales_t apart from any other store error. insertWithNewLineId retries
 * an insert with fresh ids for as long as that refusal lasts, up to kLineIdTries attempts. The
 * insert tests run on the embedded store of SaleStoreTest with its fixed clock.
 */
#include "terminal/sale/line_ids.h"

#include "terminal/sale/tests/sale_store.h"
#include "terminal/session/database_error.h"

#include <QSqlError>

#include <vector>

namespace {

// Builds a local date-time so the cases read as calendar values.
QDateTime at(int year, int month, int day, QTime time)
{
    return QDateTime(QDate(year, month, day), time);
}

TEST(LineIds, YearThenMillisecondOfTheYear)
{
    // The millisecond count starts at the beginning of the year and is not padded. For example,
    // 1:00:00.005 on the first day is 3600005, and the last millisecond of a leap year is 365 ×
    // 86400000 + 86399999 = 31622399999.
    const struct {
        QDateTime at;
        const char *id;
    } cases[] = {
        {at(2013, 1, 1, QTime(1, 0, 0, 5)), "20133600005"},
        {at(2026, 1, 1, QTime(0, 0)), "20260"},
        {at(2024, 12, 31, QTime(23, 59, 59, 999)), "202431622399999"},
    };
    for (const auto &c : cases) {
        SettableClock clock(c.at);
        EXPECT_EQ(LineIds(clock).NewLineId(), QString::fromUtf8(c.id));
    }
}

TEST(LineIds, NeverHandsOutAnIdTwice)
{
    struct Step {
        QDateTime clock;
        const char *id;
    };
    // The steps of each case share one LineIds. In the same millisecond the next id is the last
    // plus one, and a clock still behind the last id also gives last plus one (6 after 6 gives 7).
    // A clock past the last id gives its own value (9). A new year restarts at 0, but a clock set
    // back into the previous year keeps counting on the current year.
    const struct {
        const char *name;
        std::vector<Step> steps;
    } cases[] = {
        {"two lines in one millisecond",
         {{at(2013, 1, 1, QTime(1, 0, 0, 5)), "20133600005"},
          {at(2013, 1, 1, QTime(1, 0, 0, 5)), "20133600006"},
          {at(2013, 1, 1, QTime(1, 0, 0, 6)), "20133600007"},
          {at(2013, 1, 1, QTime(1, 0, 0, 9)), "20133600009"}}},
        {"clock set back an hour",
         {{at(2013, 1, 1, QTime(2, 0)), "20137200000"},
          {at(2013, 1, 1, QTime(1, 0)), "20137200001"},
          {at(2013, 1, 1, QTime(1, 30)), "20137200002"},
          {at(2013, 1, 1, QTime(2, 0, 1)), "20137201000"}}},
        {"the turn of the year is no step back",
         {{at(2025, 12, 31, QTime(23, 59, 59, 999)), "202531535999999"},
          {at(2026, 1, 1, QTime(0, 0)), "20260"}}},
        {"clock set back into the last year",
         {{at(2026, 1, 1, QTime(0, 0, 1)), "20261000"},
          {at(2025, 12, 31, QTime(23, 59, 59)), "20261001"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is moved before each call, so each id is made from the time of its own step.
        SettableClock clock(c.steps.front().clock);
        LineIds ids(clock);
        for (const Step &step : c.steps) {
            clock.set(step.clock);
            EXPECT_EQ(ids.NewLineId(), QString::fromUtf8(step.id));
        }
    }
}

TEST(LineIds, TakenIdIsKnownByTheStoreCodeOnTheWorkingTable)
{
    // Builds a statement error that carries a database text and a native code, the two parts the
    // cases vary.
    const auto error = [](const char *text, const char *code) {
        return QSqlError(QStringLiteral("driver"), QString::fromUtf8(text),
                         QSqlError::StatementError, QString::fromUtf8(code));
    };
    // Only a unique or primary-key refusal that names m_sales_t counts as a taken id, in either
    // store's wording, in any language, and even with several codes joined by a semicolon. The
    // same refusal on another table, or another error that mentions m_sales_t, does not count.
    const struct {
        QSqlError error;
        bool taken;
    } cases[] = {
        {error("UNIQUE constraint failed: m_sales_t.id", "1555"), true},
        {error("UNIQUE constraint failed: m_sales_t.id", "2067"), true},
        {error("[FreeTDS][SQL Server]Violation of PRIMARY KEY constraint 'pk_m_sales_t'. Cannot "
               "insert duplicate key in object 'dbo.m_sales_t'. [FreeTDS][SQL Server]The "
               "statement has been terminated., 23000;01000", "2627;3621"), true},
        {error("Cannot insert duplicate key row in object 'dbo.m_sales_t' with unique index "
               "'ix'.", "2601"), true},
        {error("违反了 PRIMARY KEY 约束“pk_m_sales_t”。不能在对象“dbo.m_sales_t”中插入重复键。",
               "2627"), true},
        {error("UNIQUE constraint failed: m_sales_g.id", "1555"), false},
        {error("Violation of PRIMARY KEY constraint 'pk_m_sales_d'. Cannot insert duplicate key "
               "in object 'dbo.m_sales_d'.", "2627"), false},
        {error("NOT NULL constraint failed: m_sales_t.id", "1299"), false},
        {error("Invalid object name 'm_sales_t'.", "208"), false},
        {error("database is locked m_sales_t", "5"), false},
    };
    // The database text is printed on failure, so the failing case can be seen.
    for (const auto &c : cases)
        EXPECT_EQ(isTakenLineId(c.error), c.taken) << c.error.databaseText().toStdString();
}

class InsertWithNewLineIdTest : public SaleStoreTest {
protected:
    // The line insert as a caller passes it: one row of sale 42 under the id it is given.
    LineInsert lineOfSale42(const char *table = "m_sales_t")
    {
        // Counts each prepare so the tests can tell how many ids were tried. ASSERT_TRUE in this
        // void lambda ends only the lambda, so a failed prepare is reported while the caller
        // carries on.
        return [this, table](QSqlQuery &query, const QString &lineId) {
            ++prepared;
            ASSERT_TRUE(query.prepare(QStringLiteral("insert into %1 (id, saleid) values (:id, 42)")
                                          .arg(QLatin1String(table))));
            query.bindValue(QStringLiteral(":id"), lineId);
        };
    }

    // Insert attempts since the last reset.
    int prepared = 0;
};

TEST_F(InsertWithNewLineIdTest, IdTakenInTheTableIsPassedOver)
{
    // 09:30 on 4 March is millisecond 5391000000 of the year.
    const struct {
        int taken;  // ids the table holds from this moment on
        const char *id;
    } cases[] = {{0, "20265391000000"}, {1, "20265391000001"}, {kLineIdTries - 1, "20265391000004"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.taken);
        // Each case starts with an empty table and a new LineIds, so no ids carry over from
        // earlier cases.
        sql(QStringLiteral("delete from m_sales_t"));
        for (int n = 0; n < c.taken; ++n)
            addLine(20265391000000 + n, 7, QStringLiteral("other till"), 1, 1);
        prepared = 0;
        LineIds ids(clock);
        EXPECT_EQ(insertWithNewLineId(*dm, ids, lineOfSale42()), QString::fromUtf8(c.id));
        EXPECT_EQ(prepared, c.taken + 1);
        EXPECT_EQ(scalar(QStringLiteral("select id from m_sales_t where saleid = 42")).toString(),
                  QString::fromUtf8(c.id));
        // Only one row is added, because the refused attempts leave nothing behind.
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_sales_t")).toInt(), c.taken + 1);
    }
}

TEST_F(InsertWithNewLineIdTest, RefusalStandsAfterTheLastTry)
{
    // Every id the allowed tries would use is already held, so each attempt is refused.
    for (int n = 0; n < kLineIdTries; ++n)
        addLine(20265391000000 + n, 7, QStringLiteral("other till"), 1, 1);
    LineIds ids(clock);
    try {
        insertWithNewLineId(*dm, ids, lineOfSale42());
        FAIL() << "a taken id was accepted";
    } catch (const DatabaseError &error) {
        // The error that comes out is the store's own refusal, and it names the table.
        EXPECT_TRUE(error.message.contains(QStringLiteral("m_sales_t"))) << error.message.toStdString();
    }
    EXPECT_EQ(prepared, kLineIdTries);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_sales_t where saleid = 42")).toInt(), 0);

    // The ids tried are used up: the next line goes past them.
    EXPECT_EQ(insertWithNewLineId(*dm, ids, lineOfSale42()), QStringLiteral("20265391000005"));
}

TEST_F(InsertWithNewLineIdTest, OtherRefusalIsNotRetried)
{
    // The id of the first try is already held in m_sales_g. That duplicate is not on m_sales_t, so
    // the error is thrown after one prepare with no retry.
    sql(QStringLiteral("insert into m_sales_g (id, saleid) values (20265391000000, 7)"));
    LineIds ids(clock);
    EXPECT_THROW(insertWithNewLineId(*dm, ids, lineOfSale42("m_sales_g")), DatabaseError);
    EXPECT_EQ(prepared, 1);
}

}  // namespace
