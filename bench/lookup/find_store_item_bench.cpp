// One scan's item lookup in a big shop (100,000 items, 10,000 promotion lines) on the embedded
// store: item, case item, stock and promotion statements, as the till sends them. Each lookup
// is timed alone; p50 and p99 are reported in microseconds.

#include "bench/lookup/large_store.h"
#include "terminal/sale/item_lookup.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

// The store is built once for every benchmark of the run, and removed before the run ends.
struct Shop {
    QTemporaryDir folder;
    std::optional<LargeStore> store;
    SystemClock clock;
    std::unique_ptr<Tdm> dm;
    TerminalContext context;
    std::unique_ptr<ItemLookup> lookup;
    QString failure;
};

std::unique_ptr<Shop> theShop;

void openShop(Shop &s)
{
    const auto started = std::chrono::steady_clock::now();
    s.store = buildLargeStore(s.folder.path(), {}, &s.failure);
    if (!s.store)
        return;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "large store built in %.1f s\n", seconds);
    s.dm = std::make_unique<Tdm>(s.folder.path(), s.clock);
    if (!s.dm->OpenDatabase(s.context)) {
        s.failure = s.dm->openFailure();
        return;
    }
    s.context.macid = s.store->macid;
    s.context.houseid = s.store->houseid;
    s.context.posid = s.store->posid;
    s.context.operatorId = QStringLiteral("1");
    s.context.operatorName = QStringLiteral("bench");
    s.lookup = std::make_unique<ItemLookup>(*s.dm, s.context, s.clock);
}

Shop &shop()
{
    if (!theShop) {
        theShop = std::make_unique<Shop>();
        openShop(*theShop);
    }
    return *theShop;
}

double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    const auto at = samples.begin() + std::ptrdiff_t(fraction * double(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

void timeLookups(benchmark::State &state, const QStringList LargeStore::*codes, bool member)
{
    Shop &s = shop();
    if (!s.lookup) {
        state.SkipWithError(s.failure.toUtf8().constData());
        return;
    }
    const QStringList &pool = (*s.store).*codes;
    std::mt19937 random(7);
    std::uniform_int_distribution<qsizetype> pick(0, pool.size() - 1);
    std::vector<double> micros;
    micros.reserve(std::size_t(state.max_iterations));
    std::int64_t found = 0;
    for (auto _ : state) {
        const QString &code = pool.at(pick(random));
        CurrentItem item;
        const auto start = std::chrono::steady_clock::now();
        const int result = s.lookup->FindStoreItem(code, member, item);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
        found += result == kItemFound;
        benchmark::DoNotOptimize(item);
    }
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["found_share"] = double(found) / double(std::max<std::size_t>(1, micros.size()));
}

void FindStoreItemPiece(benchmark::State &state)
{
    timeLookups(state, &LargeStore::pieceBarcodes, false);
}

void FindStoreItemCase(benchmark::State &state)
{
    timeLookups(state, &LargeStore::caseBarcodes, false);
}

void FindStoreItemPieceMember(benchmark::State &state)
{
    timeLookups(state, &LargeStore::pieceBarcodes, true);
}

BENCHMARK(FindStoreItemPiece)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindStoreItemCase)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindStoreItemPieceMember)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theShop.reset();
    return 0;
}
