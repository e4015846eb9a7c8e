// The sales detail export at the size of a full worksheet: 65,000 rows of the detail window's
// eleven columns (six texts, a price, an integer quantity, three amounts) from a snapshot model
// to a file, title row included. The model is built outside the timing; the median of the runs
// is reported in milliseconds. Argument 1 adds a progress callback that processes events, as
// the window's does.

#include "terminal/reports/excel/snapshot_dataset.h"
#include "terminal/reports/excel/tds2excel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Rows written per export, title row not included.
constexpr int kRows = 65000;

using Type = Dataset::FieldType;

// One field type per column, in the same order as the model's columns and the titles; the third
// column, the time, is a FixedString.
const std::vector<Type> kDetailTypes = {
    Type::String, Type::String, Type::FixedString, Type::String, Type::String, Type::String,
    Type::Currency, Type::Integer, Type::Currency, Type::Currency, Type::Currency,
};

const QStringList kDetailTitles = {
    QStringLiteral("操作员"), QStringLiteral("编号"), QStringLiteral("时间"),
    QStringLiteral("类型"), QStringLiteral("商品"), QStringLiteral("单位"),
    QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("金额"),
    QStringLiteral("折扣"), QStringLiteral("小计"),
};

std::unique_ptr<QStandardItemModel> detailRows()
{
    const QStringList goods = {QStringLiteral("可口可乐 330ml 听装"), QStringLiteral("康师傅红烧牛肉面"),
                               QStringLiteral("农夫山泉 550ml"), QStringLiteral("蒙牛纯牛奶 250ml*16")};
    const QStringList units = {QStringLiteral("听"), QStringLiteral("袋"), QStringLiteral("瓶"),
                               QStringLiteral("箱")};
    // The header labels are field names; the worksheet's title row comes from kDetailTitles
    // instead.
    auto model = std::make_unique<QStandardItemModel>(0, 11);
    model->setHorizontalHeaderLabels({"oper", "bh", "sj", "kind", "gname", "unit", "dj", "sl", "sm",
                                      "zk", "tm"});
    for (int row = 0; row < kRows; ++row) {
        // price is 1.5 plus row%97 and quantity cycles from 1 to 5. The discount is 0 and the
        // subtotal repeats the amount.
        const double price = 1.5 + row % 97;
        const qlonglong quantity = 1 + row % 5;
        const double amount = price * double(quantity);
        const QVariantList values = {
            QStringLiteral("张三"),
            QStringLiteral("%1").arg(1000000000LL + row / 10, 13, 10, QLatin1Char('0')),
            QStringLiteral("10:%1:%2").arg(row / 60 % 60, 2, 10, QLatin1Char('0')).arg(row % 60, 2, 10, QLatin1Char('0')),
            row % 20 == 0 ? QStringLiteral("退货") : QStringLiteral("销售"),
            goods[row % goods.size()],
            units[row % units.size()],
            price, quantity, amount, 0.0, amount,
        };
        QList<QStandardItem *> items;
        for (const QVariant &value : values) {
            auto *item = new QStandardItem;
            item->setData(value, Qt::DisplayRole);
            items << item;
        }
        // After appendRow, the model owns the items.
        model->appendRow(items);
    }
    return model;
}

void ExportSalesDetail(benchmark::State &state)
{
    const auto rows = detailRows();
    SnapshotDataset dataSet(*rows, kDetailTypes);
    QTemporaryDir dir;
    // Each run writes over the same file, so the MB counter measures the last export.
    const QString fileName = dir.filePath(QStringLiteral("零售明细表.xls"));
    TDS2Excel writer(dataSet, kDetailTitles);
    // With argument 1, every progress report also processes pending events.
    if (state.range(0) == 1)
        writer.setProgress([](int) { QCoreApplication::processEvents(); });

    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        writer.SaveToFile(fileName, true);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        millis.push_back(took.count() * 1e3);
    }
    // For 15 runs, the median is index 7, the 8th smallest.
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["MB"] = double(QFileInfo(fileName).size()) / 1e6;
}

// Registered twice, with and without the progress callback, at 15 runs each.
BENCHMARK(ExportSalesDetail)->Arg(0)->Arg(1)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
