#pragma once

#include "bench/lookup/large_store.h"
#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

// The big shop's store opened as a till opens it, built once for every benchmark of a run.
struct BenchShop {
    QTemporaryDir folder;
    std::optional<LargeStore> store;
    SystemClock clock;
    std::unique_ptr<Tdm> dm;
    TerminalContext context;
    // Why the shop could not be opened; empty when it was.
    QString failure;
};

// The shop of this run, built at the first call.
BenchShop &benchShop();
// Runs the benchmarks the command line names, then removes the shop's files.
int runShopBenchmarks(int argc, char **argv);

// The sample below which the fraction of all samples lies.
double percentile(std::vector<double> samples, double fraction);
