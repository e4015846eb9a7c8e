// A layout file as a request names it: loaded, laid out and drawn into page pictures and the
// spreadsheet text, without a database. Error lines are fine; anything else is a finding.
#include "pagecast/engine/band_engine.h"
#include "pagecast/export/page_metafile.h"
#include "pagecast/export/run_error.h"
#include "pagecast/export/spreadsheet_export.h"
#include "pagecast/expr/report_error.h"
#include "pagecast/layout/fr3_loader.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// The watchdog bounds a request's time, not a limit of the engine; a short master keeps each
// input quick while every band still repeats, breaks pages and closes groups.
constexpr int kRowsPerMaster = 20;

// Queries then fail as on a missing store, so no input reaches a server or a file.
void withoutStore(pagecast::ReportLayout &layout)
{
    std::erase_if(layout.variables, [](const pagecast::ReportVariable &v) {
        return v.name.compare(u"dns", Qt::CaseInsensitive) == 0;
    });
    for (pagecast::ReportPage &page : layout.pages) {
        for (pagecast::Band &band : page.bands)
            band.rowCount = std::min(band.rowCount, kRowsPerMaster);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The console's own application object: pictures are read through Qt's image plugins.
    static int argc = 1;
    static char name[] = "fuzz_layout";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    // Broken pictures make Qt's image readers warn on every input.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace pagecast;
    try {
        std::optional<ReportLayout> layout =
            loadLayoutXml(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        if (!layout)
            return 0;
        withoutStore(*layout);
        ReportContext context(*layout, QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
        const PreparedReport report = prepareReport(*layout, context);
        for (const PreparedPage &page : report.pages)
            pageMetafile(page);
        spreadsheetText(report);
    } catch (const ReportError &) {
    } catch (const RunError &) {
    }
    return 0;
}
