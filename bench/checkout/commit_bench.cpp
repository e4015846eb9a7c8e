// The commit of a ten-line member sale with a payment discount and a stored-value payment in a
// big shop, on the embedded store as the till opens it (write-ahead journal, full sync): from
// the bracket's begin to its commit, sp_mdsale included. The lines are posted outside the
// timing; p50 and p99 are reported in milliseconds.

#include "bench/lookup/bench_shop.h"
#include "terminal/checkout/sale_commit.h"
#include "terminal/checkout/tender.h"
#include "terminal/sale/sale_entry_state.h"
#include "terminal/session/transaction_scope.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Each sale gets this many lines, and each line is posted as its own m_sales_t row; the quantities
// 1+line%3 then add up to 19 pieces per sale.
constexpr int kLinesPerSale = 10;
// The shift number and date put into the context; they match the '01' and '2026-03-04' literals
// that openShift writes into m_poslist and m_mac_daysum_info.
const QString kWorkid = QStringLiteral("01");
const QString kDateno = QStringLiteral("2026-03-04");
const QString kMemberId = QStringLiteral("1");

// The shift the sales are made in, and a stored-value card for the first member.
bool openShift(BenchShop &s, QString &error)
{
    // The statements run in this order: the terminal's m_poslist row is put on shift 01, a
    // day-summary row is added for it, and a stored-value card with balance 1000000 is added for
    // the first member code.
    const QStringList statements = {
        QStringLiteral("update m_poslist set workid = '01', buyid = 1, state = '工作中',"
                       " curdate = '2026-03-04 00:00:00' where hardid = :hardid"),
        QStringLiteral("insert into m_mac_daysum_info (macid, posid, workid, hardid, userid,"
                       " dateno, buyid, state) values (:macid, :posid, '01', :hardid, '1',"
                       " '2026-03-04 00:00:00', 1, '上班中')"),
        QStringLiteral("insert into m_czk (cardno, val) values (:card, 1000000)"),
    };
    for (const QString &text : statements) {
        // Each statement gets its own query on the till's connection, and only the placeholders
        // its text contains are bound; for example, the card insert binds :card alone.
        QSqlQuery q(s.dm->UniConnection1());
        q.prepare(text);
        if (text.contains(QLatin1String(":hardid")))
            q.bindValue(QStringLiteral(":hardid"), s.store->hardid);
        if (text.contains(QLatin1String(":macid"))) {
            q.bindValue(QStringLiteral(":macid"), s.store->macid);
            q.bindValue(QStringLiteral(":posid"), s.store->posid);
        }
        if (text.contains(QLatin1String(":card")))
            q.bindValue(QStringLiteral(":card"), s.store->memberCodes.value(0));
        // The first statement that fails stops the loop, and its driver error goes back to the
        // caller to be reported by SkipWithError.
        if (!q.exec()) {
            error = q.lastError().text();
            return false;
        }
    }
    return true;
}

// Writes each sale's lines through one prepared insert that is reused for every sale; the fixed
// seed 7 gives every run the same goods and prices.
class SalePoster {
public:
    explicit SalePoster(BenchShop &s) : s_(s), insert_(s.dm->UniConnection1())
    {
        insert_.prepare(QStringLiteral(
            "insert into m_sales_t (id, goodid, spcode, spname, unit, dj, cb, sl, zk, je, zkje,"
            " POSID, macid, opid, sfcx, saleid, sj, trtype) values (:id, :goodid, :spcode,"
            " :spname, '个', :dj, :cb, :sl, :zk, :je, :zk2, :posid, :macid, 1, '否', :saleid,"
            " '2026-03-04 10:00:00', 0)"));
    }

    // Posts the lines of a new sale and answers its tender, paid exactly.
    Tender post(qint64 saleNumber)
    {
        // The lines are written and committed in a bracket of their own, so the timed CommitSale
        // starts with them already in the store.
        TransactionScope bracket(*s_.dm);
        double due = 0;
        double quantity = 0;
        for (int line = 0; line < kLinesPerSale; ++line) {
            const int goodsId = items_(random_);
            const double price = cents_(random_) / 100.0;
            const double count = 1 + line % 3;
            insert_.bindValue(QStringLiteral(":id"), ++lineId_);
            insert_.bindValue(QStringLiteral(":goodid"), goodsId);
            // goodsId runs from 1 to 10000, and value() gives an empty code for an index out of
            // range instead of failing.
            insert_.bindValue(QStringLiteral(":spcode"), s_.store->pieceBarcodes.value(goodsId - 1));
            insert_.bindValue(QStringLiteral(":spname"), QStringLiteral("商品%1").arg(goodsId));
            insert_.bindValue(QStringLiteral(":dj"), price);
            insert_.bindValue(QStringLiteral(":cb"), price * 0.7);
            insert_.bindValue(QStringLiteral(":sl"), count);
            // The discount is 0.20 per piece and is written both as zk and as zkje.
            insert_.bindValue(QStringLiteral(":zk"), 0.2 * count);
            insert_.bindValue(QStringLiteral(":je"), price * count);
            insert_.bindValue(QStringLiteral(":zk2"), 0.2 * count);
            insert_.bindValue(QStringLiteral(":posid"), s_.store->posid);
            insert_.bindValue(QStringLiteral(":macid"), s_.store->macid);
            insert_.bindValue(QStringLiteral(":saleid"), saleNumber);
            insert_.exec();
            due += price * count;
            quantity += count;
        }
        bracket.commit();

        Tender t;
        // Due is rounded to a tenth of a yuan; for example, 123.456 becomes 1234.56, then 1235,
        // then 123.5. Cost below uses the unrounded sum.
        t.FDue = std::nearbyint(due * 10) / 10;
        t.FQuantity = quantity;
        t.FCost = due * 0.7;
        t.FDiscount = Currency::fromInteger(5);
        t.FStoredValue = Currency::fromInteger(20);
        // Cash is whatever the 5 discount and the 20 stored value leave of due; a due of 123.5
        // gives cash 98.5.
        t.FCash = Currency::fromDouble(t.FDue) - t.FDiscount - t.FStoredValue;
        // Received is due less the 5 discount, so 123.5 gives "118.50". Change and owed are zero
        // because the tender pays exactly.
        t.received = QString::number(t.FDue - 5, 'f', 2);
        t.change = QStringLiteral("0.00");
        t.owed = QStringLiteral("0.00");
        return t;
    }

private:
    BenchShop &s_;
    QSqlQuery insert_;
    // Incremented before each bind, so the first line's id is this value plus one and ids never
    // repeat within a run.
    qint64 lineId_ = 20260000000000;
    std::mt19937 random_{7};
    std::uniform_int_distribution<int> items_{1, 10000};
    // Prices are drawn from 6.00 to 99.00 yuan, in whole cents.
    std::uniform_int_distribution<int> cents_{600, 9900};
};

void CommitMemberSale(benchmark::State &state)
{
    BenchShop &s = benchShop();
    QString error;
    // Without dm, s.failure holds the reason the shop could not be opened; otherwise the reason is
    // openShift's error.
    if (!s.dm || !openShift(s, error)) {
        state.SkipWithError((s.dm ? error : s.failure).toUtf8().constData());
        return;
    }
    TerminalContext context = s.context;
    context.hardid = s.store->hardid;
    context.workid = kWorkid;
    context.buyid = QStringLiteral("1");
    context.dateno = kDateno;
    context.bankid = QStringLiteral("1");
    // The 0.006 bank rate is the same one that large_store writes into m_mac.
    context.bankrate = *Currency::parse(u"0.006");
    context.Less = QStringLiteral("1");
    SaleEntryState sale;
    sale.member.identified = true;
    sale.member.id = kMemberId;
    sale.member.code = s.store->memberCodes.value(0);

    SalePoster poster(s);
    qint64 saleNumber = 1000000000;
    std::vector<double> millis;
    millis.reserve(std::size_t(state.max_iterations));
    for (auto _ : state) {
        // With manual time, only SetIterationTime decides the reported time. The pause keeps
        // posting out of the CPU counters.
        state.PauseTiming();
        // Each iteration uses a new sale number, starting at 1000000001; the same number goes to
        // post() as the lines' saleid.
        sale.saleNumber = QString::number(++saleNumber);
        const Tender tender = poster.post(saleNumber);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const CommitOutcome outcome = CommitSale(*s.dm, context, sale, tender);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // One sale that is not committed ends the whole benchmark with the outcome's message.
        if (outcome.result != CommitResult::Committed) {
            state.SkipWithError(("not committed: " + outcome.message).toUtf8().constData());
            return;
        }
        state.SetIterationTime(took.count());
        millis.push_back(took.count() * 1e3);
    }
    // percentile takes a copy, so millis keeps its order.
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p99_ms"] = percentile(millis, 0.99);
}

// The run has a fixed 500 iterations, and their times come from the steady-clock measurements
// above.
BENCHMARK(CommitMemberSale)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace

// A Qt application object exists before the shop and its SQL connections are created.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runShopBenchmarks(argc, argv);
}
