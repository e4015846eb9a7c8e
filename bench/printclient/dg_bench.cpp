// `dg` on one report page as the report console packs it: a daily sales page of 40 framed rows,
// a title, a logo and a footer, served by a local web server the way a shop's server sends it
// (gzip named, length as sent). Each run fetches, unpacks, checks and plays the page stretched
// onto A4 paper at 203 dpi, a receipt printer's resolution: onto a recording device (what a
// print job's page records) and onto a page image. The median of the runs is reported in ms.

#include "printclient/component/picture/page_picture.h"
#include "printclient/component/picture/tests/canned_http_server.h"

#include "common/pagefile/page_file.h"
#include "pagecast/export/page_metafile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace pagecast;
using ticketprint::testing::CannedHttpServer;
using ticketprint::testing::httpAnswer;

// Data rows under one header row.
constexpr int kRows = 40;
constexpr double kDpi = 203;

// Makes a one-line cell framed on all four sides, with a 16-pixel bold font for header cells and
// 13 pixels otherwise.
TextItem cell(const QRectF &rect, const QString &text, HAlign align, bool bold = false)
{
    TextItem item;
    item.rect = rect;
    item.lines = {text};
    item.font = {QStringLiteral("宋体"), bold ? 16 : 13, bold, false, false, false, 0, 134};
    item.hAlign = align;
    item.frame = {FrameSpec::Left | FrameSpec::Right | FrameSpec::Top | FrameSpec::Bottom, 0, 1};
    return item;
}

PreparedPage salesPage()
{
    PreparedPage page;
    TextItem title = cell(QRectF(200, 30, 400, 32), QStringLiteral("门店销售日报 2026-12-13"), HAlign::Center, true);
    // The title and the footer keep the cell's font but drop its frame; the title grows to 24
    // pixels.
    title.frame = {};
    title.font.heightPx = 24;
    page.items.push_back(title);

    QImage logo(120, 60, QImage::Format_RGB32);
    // Filled with a gradient so the picture is not one colour; x*2 reaches at most 238 and y*4 at
    // most 236, both within 0–255.
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            logo.setPixel(x, y, qRgb(x * 2, y * 4, 160));
    page.items.push_back(PictureItem{QRectF(40, 20, 120, 60), logo, {}});

    const QStringList goods = {QStringLiteral("可口可乐 330ml 听装"), QStringLiteral("康师傅红烧牛肉面"),
                               QStringLiteral("农夫山泉 550ml"), QStringLiteral("蒙牛纯牛奶 250ml*16")};
    // The widths add up to 680, so the rows run from x 40 to 720, the span of the rule and the
    // footer.
    const double widths[] = {60, 300, 100, 100, 120};
    double y = 100;
    // Row -1 is the header. y steps 22 per row, so after the 41 rows it stands at 100 + 41*22 =
    // 1002.
    for (int row = -1; row < kRows; ++row, y += 22) {
        const bool head = row < 0;
        const QStringList texts =
            head ? QStringList{QStringLiteral("序号"), QStringLiteral("商品"), QStringLiteral("单价"),
                               QStringLiteral("数量"), QStringLiteral("金额")}
                 : QStringList{QString::number(row + 1), goods[row % goods.size()],
                               QString::number(1.5 + row % 97, 'f', 2), QString::number(1 + row % 5),
                               QString::number((1.5 + row % 97) * (1 + row % 5), 'f', 2)};
        double x = 40;
        for (int column = 0; column < texts.size(); ++column) {
            const HAlign align = column == 1 ? HAlign::Left : HAlign::Right;
            page.items.push_back(cell(QRectF(x, y, widths[column], 22), texts[column], align, head));
            x += widths[column];
        }
    }
    // The rule is drawn 10 below the last row and the footer 20 below it.
    page.items.push_back(LineItem{QPointF(40, y + 10), QPointF(720, y + 10), 0, 2});
    TextItem footer = cell(QRectF(40, y + 20, 680, 22), QStringLiteral("合计 40 笔  第 1 页 共 1 页"), HAlign::Left);
    footer.frame = {};
    page.items.push_back(footer);
    return page;
}

int pixels(double tenthsMm)
{
    // Rounds to the nearest pixel: 2100 gives 1679.67, plus 0.5, truncated to 1680; 2970 gives
    // 2376.
    return int(tenthsMm * kDpi / 253.8 + 0.5);
}

void run(benchmark::State &state, const std::function<QPaintDevice *()> &device)
{
    // The page is built and packed once; the server answers every fetch with these same bytes, and
    // Content-Length matches them.
    const PreparedPage page = salesPage();
    const QByteArray packed = pagefile::compress(pageMetafile(page), "1_daily");
    const CannedHttpServer server({{"/1_daily.emf",
                                    httpAnswer(200,
                                               {"Server: Microsoft-IIS/6.0", "Content-Type: image/x-emf",
                                                "Content-Encoding: gzip",
                                                "Content-Length: " + QByteArray::number(packed.size())},
                                               packed)}});
    // Both sides with the horizontal resolution, as `initprinter`'s stored paper is converted.
    const ticketprint::PagePictureRequest request{server.url("/1_daily.emf"), 0, 0, 0,
                                                  QSize(pixels(page.widthMm * 10), pixels(page.heightMm * 10))};

    std::vector<double> millis;
    for (auto _ : state) {
        // The device is prepared before the clock starts; the painter's construction and end() are
        // inside the timed span.
        QPaintDevice *target = device();
        const auto start = std::chrono::steady_clock::now();
        QPainter painter(target);
        const QString error = ticketprint::drawPagePicture(&painter, request, {});
        painter.end();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // A non-empty error ends the benchmark before that run's time is recorded.
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        state.SetIterationTime(took.count());
        millis.push_back(took.count() * 1e3);
    }
    // For 30 runs, size/2 is 15, the 16th smallest.
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["packed_KB"] = double(packed.size()) / 1024;
}

void DgOntoRecordedPage(benchmark::State &state)
{
    QPicture recorded;
    run(state, [&recorded] {
        // Each run records onto a fresh picture, so recordings do not pile up across runs.
        recorded = QPicture();
        return &recorded;
    });
}

void DgOntoPageImage(benchmark::State &state)
{
    // A4 at 203 dpi is 1680 by 2376 pixels. It is filled white once, so each later run paints over
    // the one before.
    QImage page(pixels(2100), pixels(2970), QImage::Format_RGB32);
    page.fill(Qt::white);
    run(state, [&page] { return &page; });
}

BENCHMARK(DgOntoRecordedPage)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(DgOntoPageImage)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is chosen unless one is already set, so the benchmark runs without a
    // display; QGuiApplication is needed for painting text and images.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
