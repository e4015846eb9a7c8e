/*
 * Runs one console request. runConsole echoes the argument count and each argument, then picks a
 * mode by count: five arguments make page images and six make a spreadsheet. Any other count stops
 * after the echo. runMode writes the start line, loads the layout named by the first argument and
 * hands it to renderAndExport. It turns each caught exception into one flattened error line
 * followed by "ERR....". renderAndExport binds the variables and, in page-image mode, writes the
 * geometry lines. It then exports, writes the REP and PAG lines and purges the output folder.
 */
#include "pagecast/run/console_run.h"

#include "pagecast/engine/band_engine.h"
#include "pagecast/export/base_name.h"
#include "pagecast/export/emf_export.h"
#include "pagecast/export/purge.h"
#include "pagecast/export/run_error.h"
#include "pagecast/export/spreadsheet_export.h"
#include "pagecast/expr/report_error.h"
#include "pagecast/layout/fr3_loader.h"
#include "pagecast/run/page_height_setting.h"
#include "pagecast/run/variable_list.h"

#include <cmath>

namespace pagecast {

namespace {

enum class Mode { PageImages, Spreadsheet };

constexpr int kPurgeLimitMinutes = 5;

QString wholeMillimetres(double mm)
{
    // Example: 148.5 mm gives "148" and 149.5 mm gives "150"; 210.0 gives "210".
    return QString::number(static_cast<qint64>(std::nearbyint(mm)));  // halves go to the even neighbour
}

ReportPage &firstReportPage(ReportLayout &layout)
{
    // Index 1 is read, so a layout needs at least two pages. A shorter list throws a ReportError
    // of kind EListError, and a non-printable page at that index throws one of kind EInvalidCast.
    if (layout.pages.size() < 2)
        throw ReportError(QStringLiteral("EListError"), QStringLiteral("List index out of bounds (1)"));
    ReportPage &page = layout.pages[1];
    if (!page.printable)
        throw ReportError(QStringLiteral("EInvalidCast"), QStringLiteral("Invalid class typecast"));
    return page;
}

bool compressionWanted(const QString &argument)
{
    bool ok = false;
    // Only a whole number other than zero asks for compression. "1", " 2 " and "-1" do; "0", "",
    // "yes" and "1.5" do not.
    const int value = argument.trimmed().toInt(&ok);
    return ok && value != 0;
}

void renderAndExport(Mode mode, ReportLayout &layout, const QStringList &arguments, const QString &programFolder,
                     LineSink &out)
{
    // The fourth argument is echoed as a name line and a value line per item before any binding.
    // parseVariableList always returns at least one item, so an empty argument still echoes an
    // empty name and an empty value.
    const VariableList list = parseVariableList(arguments.at(3));
    for (qsizetype i = 0; i < list.names.size(); ++i) {
        out.line(list.writtenNames.at(i));
        out.line(list.values.at(i));
    }
    bindVariables(layout.variables, arguments.at(1), list);

    if (mode == Mode::PageImages) {
        ReportPage &page = firstReportPage(layout);
        // The height setting is applied before the geometry lines are written, so a page tagged 99
        // reports its overridden height and paper size.
        if (page.tag == 99)
            applyPageHeightSetting(page, readPageSizeSetting(programFolder));
        out.line(page.landscape ? QStringLiteral("DIR=1") : QStringLiteral("DIR=0"));
        out.line(QStringLiteral("WID=") + wholeMillimetres(page.paperWidthMm));
        out.line(QStringLiteral("HIH=") + wholeMillimetres(page.paperHeightMm));
        out.line(QStringLiteral("PSZ=") + QString::number(page.paperSize));
    }

    const QString outputFolder = arguments.at(2);
    // The same base name is used by both exports, and page-image mode reports it on the REP line.
    const QString baseName = baseNameFor(arguments.at(0), tickCountMs());
    ReportContext context(layout, QDateTime::currentDateTime());

    if (mode == Mode::PageImages) {
        // Prepared pages are streamed to the writer one at a time through the callback; finish()
        // returns the page count written to PAG.
        PageFileWriter writer(outputFolder, baseName, compressionWanted(arguments.at(4)));
        layOutReport(layout, context, [&writer](PreparedPage &&page) { writer.add(std::move(page)); });
        const int pages = writer.finish();
        out.line(QStringLiteral("REP=") + baseName);
        // In this mode the purge runs between the REP and PAG lines. In spreadsheet mode it runs
        // after both.
        purgeFolder(outputFolder, kPurgeLimitMinutes);
        out.line(QStringLiteral("PAG=") + QString::number(pages));
    } else {
        // The spreadsheet path prepares the whole report before exporting one file, so its PAG
        // line is always 1 whatever the report's page count.
        const QString fileName = exportSpreadsheet(prepareReport(layout, context), outputFolder, baseName);
        out.line(QStringLiteral("REP=") + fileName);
        out.line(QStringLiteral("PAG=1"));
        purgeFolder(outputFolder, kPurgeLimitMinutes);
    }
}

void runMode(Mode mode, const QStringList &arguments, const QString &programFolder, LineSink &out)
{
    out.line(QStringLiteral("准备数据开始......"));
    auto guardFailure = [&out](const QString &kind, const QString &message) {
        // A value inside the message may carry line breaks; the caller reads the kind from
        // the line before "ERR....".
        QString text = kind + QStringLiteral(": ") + message;
        // Both CR and LF become spaces, so a two-line message stays on one output line.
        text.replace(u'\r', u' ').replace(u'\n', u' ');
        out.line(text);
        out.line(QStringLiteral("ERR...."));
    };
    try {
        std::optional<ReportLayout> layout = loadLayoutFile(arguments.at(0));
        // A layout that does not load still ends with "FINISH.", but no REP or PAG line is
        // written.
        if (!layout) {
            out.line(QStringLiteral("FINISH."));
            return;
        }
        renderAndExport(mode, *layout, arguments, programFolder, out);
        out.line(QStringLiteral("FINISH."));
    } catch (const RunError &error) {
        guardFailure(error.kind, error.message);
    } catch (const ReportError &error) {
        guardFailure(error.kind, error.message);
    } catch (const std::bad_alloc &) {
        guardFailure(QStringLiteral("EOutOfMemory"), QStringLiteral("Out of memory"));
    } catch (const std::exception &error) {
        guardFailure(QStringLiteral("Exception"), QString::fromLocal8Bit(error.what()));
    }
}

QString commandLine(const QString &programPath, const QStringList &arguments)
{
    QStringList parts{programPath};
    for (const QString &argument : arguments)
        parts << (argument.isEmpty() || argument.contains(u' ') ? u'"' + argument + u'"' : argument);
    return parts.join(u' ');
}

}  // namespace

void runConsole(const QString &programPath, const QStringList &arguments, const QString &programFolder,
                LineSink &out, LineSink &debugChannel)
{
    out.line(QString::number(arguments.size()));
    for (const QString &argument : arguments)
        out.line(argument);
    debugChannel.line(commandLine(programPath, arguments));
    debugChannel.line(QString::number(arguments.size()));
    // The two counts cannot both match, so at most one mode runs per request.
    if (arguments.size() == 5)
        runMode(Mode::PageImages, arguments, programFolder, out);
    if (arguments.size() == 6)
        runMode(Mode::Spreadsheet, arguments, programFolder, out);
}

}  // namespace pagecast
