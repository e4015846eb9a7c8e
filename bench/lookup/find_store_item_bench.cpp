// One scan's item lookup in a big shop (100,000 items, 10,000 promotion lines) on the embedded
// store: item, case item, stock and promotion statements, as the till sends them. Each lookup
// is timed alone; p50 and p99 are reported in microseconds.

#include "bench/lookup/bench_shop.h"
#include "terminal/sale/item_lookup.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace {

// Times FindStoreItem for codes drawn at random from one barcode list of the store. The pointer to
// member chooses the list, so the three benchmarks share this body.
void timeLookups(benchmark::State &state, const QStringList LargeStore::*codes, bool member)
{
    BenchShop &s = benchShop();
    if (!s.dm) {
        state.SkipWithError(s.failure.toUtf8().constData());
        return;
    }
    ItemLookup lookup(*s.dm, s.context, s.clock);
    const QStringList &pool = (*s.store).*codes;
    // The fixed seed gives every run the same sequence of scanned codes.
    std::mt19937 random(7);
    std::uniform_int_distribution<qsizetype> pick(0, pool.size() - 1);
    std::vector<double> micros;
    micros.reserve(std::size_t(state.max_iterations));
    std::int64_t found = 0;
    for (auto _ : state) {
        const QString &code = pool.at(pick(random));
        // A fresh item is made each iteration, outside the timed span, so no earlier lookup's
        // fields carry over.
        CurrentItem item;
        const auto start = std::chrono::steady_clock::now();
        const int result = lookup.FindStoreItem(code, member, item);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
        // found_share below is found divided by the number of timed lookups; max(1, ...) keeps a
        // run with zero iterations from dividing by zero.
        found += result == kItemFound;
        // Keeps the filled item observable, so the lookup's result cannot be dropped as unused.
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

// Each of the three benchmarks runs 20000 lookups; the member variant uses the piece codes again
// with member set.
BENCHMARK(FindStoreItemPiece)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindStoreItemCase)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindStoreItemPieceMember)->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runShopBenchmarks(argc, argv);
}
