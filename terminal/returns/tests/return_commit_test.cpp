/*
 * Drives CommitReturn against the seeded store of ReturnStoreTest and checks the tables a return
 * writes. The success test returns one item of row 1001 and two of row 1002 from receipt 42. It
 * then checks the new sale rows, the receipt's remaining returnable quantities, the till and day
 * totals, the payment record, stock, the shift's goods, and the return number taken from Link.ini.
 * The refusal tests make the store reject the commit at different steps, through SQL triggers or a
 * concurrent change. They compare a dump of those tables before and after, to show nothing was
 * kept and no transaction is left open.
 */
#include "terminal/returns/return_commit.h"
#include "terminal/returns/tests/return_fixture.h"
#include "terminal/session/store_values.h"

#include <QFile>
#include <QSqlRecord>

namespace {

class ReturnCommitTest : public ReturnStoreTest {
protected:
    // Runs the commit with the fixture's store, terminal context, line-id source and local clock,
    // so each test only has to build the pending return.
    ReturnOutcome commit(const PendingReturn &pending)
    {
        return CommitReturn(*dm, context, ids, localClock, pending);
    }

    // Reads only the first result row as text, writing NULL for null columns so they differ from
    // empty strings; an empty list means the query found no row.
    QStringList row(const QString &text)
    {
        QSqlQuery query = sql(text);
        QStringList values;
        if (query.next()) {
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
        }
        return values;
    }

    // The first column of every row.
    QStringList column(const QString &text)
    {
        QSqlQuery query = sql(text);
        QStringList values;
        while (query.next())
            values << query.value(0).toString();
        return values;
    }

    // Reads the Link.ini in the test directory, where the counter for return numbers lives; the
    // fixture starts it at printid=99, so a commit that took a number leaves printid=100.
    QByteArray linkIni() const
    {
        QFile link(dir.filePath(QStringLiteral("Link.ini")));
        link.open(QIODevice::ReadOnly);
        return link.readAll();
    }
};

TEST_F(ReturnCommitTest, AReturnIsRecordedWholeUnderANewNumber)
{
    // One 矿泉水 at 2.5 and two 全麦面包 at 12.5.
    const PendingReturn pending = pendingReturn({{u"1", u"2.5"}, {u"2", u"12.5"}});

    const ReturnOutcome outcome = commit(pending);

    ASSERT_EQ(outcome.result, ReturnResult::Committed) << outcome.message.toStdString();
    // kReturnNumber is the counter 99 plus one, padded to ten digits.
    EXPECT_EQ(outcome.returnNumber, kReturnNumber);
    EXPECT_TRUE(linkIni().contains("printid=100"));
    EXPECT_FALSE(dm->UniTransaction1().Active());

    QSqlQuery rows = sql(QStringLiteral(
        "select id, saleid, macid, posid, workid, goodid, spcode, spname, unit, cb, dj, sl, je,"
        " optime, sj, uflag, zk, zkje, sfcx, backnum, trtype from m_sales_d where saleid = 100"
        " order by id"));
    // Expected rows without their id, in id order: goodid 1 returns 1 at 2.5 (je 2.5), and goodid
    // 2 returns 2 at 12.5 (je 2 × 12.5 = 25). cb is the sold row's cost, and backnum and trtype
    // stay NULL, as on the earlier return 50.
    const QStringList expected[] = {
        {"100", "M01", "P01", "02", "1", "6901001", "矿泉水", "瓶", "1.2", "2.5", "1", "2.5",
         "2026-03-04 10:15:30", "2026-03-04 10:15:30", "0", "0", "0", "退货", "NULL", "NULL"},
        {"100", "M01", "P01", "02", "2", "6901002", "全麦面包", "袋", "8", "12.5", "2", "25",
         "2026-03-04 10:15:30", "2026-03-04 10:15:30", "0", "0", "0", "退货", "NULL", "NULL"},
    };
    QStringList lineIds;
    for (const QStringList &values : expected) {
        ASSERT_TRUE(rows.next());
        lineIds << rows.value(0).toString();
        QStringList got;
        // Starts at column 1: the id is built from the clock, so it is collected into lineIds and
        // checked on its own.
        for (int i = 1; i < rows.record().count(); ++i)
            got << (rows.isNull(i) ? QStringLiteral("NULL") : rows.value(i).toString());
        EXPECT_EQ(got, values);
    }
    // No third row: nothing else was written under sale 100.
    EXPECT_FALSE(rows.next());
    // The local clock stands still, and still the two rows differ, in the year's form.
    EXPECT_EQ(lineIds, QStringList({"20265393730000", "20265393730001"}));

    // Receipt 42 loses what was returned: row 1001 had backnum 3 and gives back 1, leaving 2.
    EXPECT_EQ(row(QStringLiteral("select id, backnum from m_sales_d where saleid = 42 order by id")),
              QStringList({"1001", "2"}));
    // Row 1002 had 2 returnable and returns both, so nothing is left.
    EXPECT_EQ(readMoney(scalar(QStringLiteral("select backnum from m_sales_d where id = 1002"))),
              Currency());
    // Row 1003 was not in the return and keeps its 1.5.
    EXPECT_EQ(readMoney(scalar(QStringLiteral("select backnum from m_sales_d where id = 1003"))),
              money(u"1.5"));

    // The refund is 1 × 2.5 + 2 × 12.5 = 27.5 over 3 items: till HD-01 goes from 100 to 72.5,
    // while till HD-02 of the same store keeps its figures.
    EXPECT_EQ(row(QStringLiteral("select currM, backm, backnums from m_poslist where hardid = 'HD-01'")),
              QStringList({"72.5", "27.5", "3"}));
    EXPECT_EQ(row(QStringLiteral("select currM, backm, backnums from m_poslist where hardid = 'HD-02'")),
              QStringList({"5", "0", "0"}));
    // Only the open day row of the shift changes, 50 − 27.5 = 22.5; the finished previous day row
    // stays at 80.
    EXPECT_EQ(row(QStringLiteral("select sales, backm, backnums from m_mac_daysum_info"
                                 " where dateno = '2026-03-04 00:00:00'")),
              QStringList({"22.5", "27.5", "3"}));
    EXPECT_EQ(row(QStringLiteral("select sales, backm, backnums from m_mac_daysum_info"
                                 " where dateno = '2026-03-03 00:00:00'")),
              QStringList({"80", "0", "0"}));

    // One payment record for the return: je and the paid amounts are the 27.5 refund, cb is the
    // cost 1 × 1.2 + 2 × 8 = 17.2, sl the 3 items, and buyid the shift document 12.
    EXPECT_EQ(row(QStringLiteral(
                  "select contacts_id, macid, saleid, posid, operid, je, zkje, zfje, hyyh, hyid,"
                  " zl, inorout, mfk, cfk, bfk, czkno, cb, sl, workid, buyid, bfkrate, bfkin"
                  " from m_syfk_m")),
              QStringList({"NULL", "M01", "100", "P01", "7", "27.5", "0", "27.5", "0", "", "0",
                           "2", "27.5", "0", "0", "", "17.2", "3", "02", "12", "0", "0"}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_syfk_m")).toInt(), 1);

    // sp_mdsale took it as a return: the goods are back in stock and on the shift's return
    // totals.
    EXPECT_EQ(column(QStringLiteral("select produits_number from produits order by goods_id")),
              QStringList({"51", "22", "10"}));
    // Shift document 12 gets a row for goods code 6901002 carrying its 2 items worth 25.
    EXPECT_EQ(row(QStringLiteral("select goods_code, goods_number, goods_money from buy_goods2"
                                 " where buy_id = 12 and goods_code = '6901002'")),
              QStringList({"6901002", "2", "25"}));
    // Two rows, one for each returned goods code.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from buy_goods2")).toInt(), 2);
}

// A line with quantity 0 writes no sale row and leaves its receipt row's returnable quantity
// alone.
TEST_F(ReturnCommitTest, RowsThatReturnNothingAreLeftOut)
{
    ASSERT_EQ(commit(pendingReturn({{u"0", u"2.5"}, {u"1", u"12.5"}})).result,
              ReturnResult::Committed);
    // Only row 1002's single item is written.
    EXPECT_EQ(row(QStringLiteral("select count(*), sum(sl) from m_sales_d where saleid = 100")),
              QStringList({"1", "1"}));
    // Row 1001, returned 0, keeps all 3 returnable.
    EXPECT_EQ(readMoney(scalar(QStringLiteral("select backnum from m_sales_d where id = 1001"))),
              money(u"3"));
}

// One way to make a commit fail, given as SQL that runs on the store before committing.
struct RefusalCase {
    const char *name;
    // Makes the commit fail at some point.
    const char *arrange;
    ReturnResult result;
    // Text the outcome message must contain; an empty string is contained in any message, so that
    // case only checks the result.
    const char *message;
};

class ReturnRefusalTest : public ReturnCommitTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

// Each refusal must leave the six return tables as they were and close the transaction.
TEST_P(ReturnRefusalTest, KeepsNothingOfTheReturn)
{
    const RefusalCase &c = GetParam();
    // Both rows are returned, so a refusal late in the commit comes after written rows.
    const PendingReturn pending = pendingReturn({{u"3", u"2.5"}, {u"2", u"12.5"}});
    // The arrangement runs after the pending return has read the store, so the last case can
    // change a row the pending return has already loaded.
    sql(QString::fromUtf8(c.arrange));
    // Taken after the arrangement, so the baseline includes its own change and only the commit's
    // writes can differ.
    const QStringList before = storeContents();

    const ReturnOutcome outcome = commit(pending);

    EXPECT_EQ(outcome.result, c.result);
    EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(c.message)))
        << outcome.message.toStdString();
    // Equal dumps mean the rows written before the refusal were rolled back as well.
    EXPECT_EQ(storeContents(), before);
    EXPECT_FALSE(dm->UniTransaction1().Active());
}

// Each instance is named from its name field.
INSTANTIATE_TEST_SUITE_P(
    ReturnCommit, ReturnRefusalTest,
    ::testing::Values(
        // The procedure finds no return payment record just written and answers val 0.
        RefusalCase{"TheProcedureRefuses",
                    "create trigger refuse after insert on m_syfk_m"
                    " begin update m_syfk_m set inorout = 9 where id = new.id; end",
                    ReturnResult::Refused, ""},
        RefusalCase{"ThePaymentRecordIsRefused",
                    "create trigger refuse before insert on m_syfk_m"
                    " begin select raise(abort, 'payment refused'); end",
                    ReturnResult::Failed, "本次退货没有记录：payment refused"},
        RefusalCase{"TheDayCounterIsRefused",
                    "create trigger refuse before update on m_mac_daysum_info"
                    " begin select raise(abort, 'day refused'); end",
                    ReturnResult::Failed, "day refused"},
        RefusalCase{"TheSecondReturnRowIsRefused",
                    "create trigger refuse before insert on m_sales_d when new.goodid = 2"
                    " begin select raise(abort, 'row refused'); end",
                    ReturnResult::Failed, "row refused"},
        // Another till has returned one 全麦面包 since this return loaded the receipt.
        RefusalCase{"AnotherTillReturnedTheSameGoodsFirst",
                    "update m_sales_d set backnum = 1 where id = 1002",
                    ReturnResult::NotReturnable, "“全麦面包”的可退数量已不足"}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

// A counter that does not read as a number stops the commit before anything is written, and no
// return number is given.
TEST_F(ReturnCommitTest, WithoutANewNumberNothingIsWritten)
{
    QFile link(dir.filePath(QStringLiteral("Link.ini")));
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    // WriteOnly truncates the file, so the store line is written again along with the unreadable
    // printid.
    link.write("[POS]\r\nEmbeddedStore=store.db\r\nprintid=abc\r\n");
    link.close();
    const QStringList before = storeContents();

    const ReturnOutcome outcome = commit(pendingReturn({{u"1", u"2.5"}}));

    EXPECT_EQ(outcome.result, ReturnResult::Failed);
    EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("本次退货没有记录："))) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.returnNumber.isEmpty());
    EXPECT_EQ(storeContents(), before);
}

}  // namespace
