// A whole scan in a big shop: the code typed into the item-code entry and Enter, in single-item
// entry, until the line is in the store and the grid shows it with the new total. Sales are
// closed after twenty lines, as a basket would be; p50 and p99 are reported in microseconds.

#include "bench/lookup/bench_shop.h"
#include "terminal/sale/sale_entry.h"
#include "terminal/sale/testing/quiet_sale_entry.h"
#include "terminal/sale/testing/recording_sale_window.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

namespace {

constexpr int kLinesPerSale = 20;

void ScanToLine(benchmark::State &state)
{
    BenchShop &s = benchShop();
    if (!s.dm) {
        state.SkipWithError(s.failure.toUtf8().constData());
        return;
    }
    RecordingSaleWindow window;
    QuietSaleEntry quiet(*s.dm, s.folder.path(), s.clock, window);
    quiet.context = s.context;
    SaleEntry &sale = quiet.sale;
    if (sale.startNewSale()) {
        state.SkipWithError("no sale number");
        return;
    }

    const QStringList &pool = s.store->pieceBarcodes;
    std::mt19937 random(11);
    std::uniform_int_distribution<qsizetype> pick(0, pool.size() - 1);
    std::vector<double> micros;
    micros.reserve(std::size_t(state.max_iterations));
    int lines = 0;
    for (auto _ : state) {
        if (lines == kLinesPerSale) {
            state.PauseTiming();
            sale.startNewSale();
            lines = 0;
            state.ResumeTiming();
        }
        window.setItemCode(pool.at(pick(random)));
        const auto start = std::chrono::steady_clock::now();
        sale.EnterItemCode();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
        ++lines;
    }
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["messages_shown"] = double(quiet.prompter.shown.size());
}

BENCHMARK(ScanToLine)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runShopBenchmarks(argc, argv);
}
