/*
 * Keeps one shop per run. benchShop builds it at the first call: it makes the large store in a
 * temporary folder and opens it through Tdm as the till does. runShopBenchmarks drops it after all
 * benchmarks have run. percentile takes a copy of the samples and picks one at a fractional rank.
 */
#include "bench/lookup/bench_shop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

std::unique_ptr<BenchShop> theShop;

void open(BenchShop &s)
{
    const auto started = std::chrono::steady_clock::now();
    // If the build fails, store stays empty and failure holds the reason.
    s.store = buildLargeStore(s.folder.path(), {}, &s.failure);
    if (!s.store)
        return;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "large store built in %.1f s\n", seconds);
    s.dm = std::make_unique<Tdm>(s.folder.path(), s.clock);
    if (!s.dm->OpenDatabase(s.context)) {
        s.failure = s.dm->openFailure();
        // dm is cleared when opening fails, so benchmarks check dm alone to know whether the shop
        // is usable.
        s.dm.reset();
        return;
    }
    s.context.macid = s.store->macid;
    s.context.houseid = s.store->houseid;
    s.context.posid = s.store->posid;
    s.context.operatorId = QStringLiteral("1");
    s.context.operatorName = QStringLiteral("bench");
}

}  // namespace

BenchShop &benchShop()
{
    if (!theShop) {
        theShop = std::make_unique<BenchShop>();
        open(*theShop);
    }
    return *theShop;
}

int runShopBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Dropping the shop before main returns closes Tdm while the Qt application still exists and
    // removes the temporary folder.
    theShop.reset();
    return 0;
}

double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    // The rank is fraction*(n-1) truncated: for 500 samples at 0.99 that is 494.01, so index 494,
    // the 495th smallest. nth_element only partly orders the copy.
    const auto at = samples.begin() + std::ptrdiff_t(fraction * double(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}
