// The browser flow end to end: a page of a listed origin, in headless Chromium, prints a ticket
// with text, a grid and a pagecast page fetched over HTTP through the print service onto a CUPS
// queue that writes PDF; a page of an origin not listed is refused and prints nothing. The PDF
// is kept in the build folder (artefacts/).
#include "printclient/service/tests/static_web_server.h"

#include "printclient/com/server_entry.h"

#include "common/testing/private_cups.h"
#include "common/testing/system_tools.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kGenericPdfPrinter =
    QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
const QString kQueue = QStringLiteral("Tickets");
constexpr int kWaitMs = 60000;

// The shop's pages come from these names, both mapped to this machine inside the browser.
const QString kListedHost = QStringLiteral("shop.example");
const QString kOtherHost = QStringLiteral("other.example");

QString run(const QString &program, const QStringList &arguments, QString *errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(kWaitMs);
    if (errors)
        *errors = QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Has pagecast render the test layout as one packed page file; its path, or nothing.
QString renderPageFile(const QString &folder, QString *why)
{
    const QString out =
        run(QStringLiteral(PAGECAST_PROGRAM),
            {QStringLiteral(BROWSER_PAGE_LAYOUT), QString(), folder,
             QStringLiteral("ticketno='T-4711';;shopname='东门店'"), QStringLiteral("1")});
    static const QRegularExpression report(QStringLiteral("^REP=(.+)$"),
                                           QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = report.match(out);
    const QString path =
        folder + QStringLiteral("/1_") + match.captured(1) + QStringLiteral(".emf");
    if (!match.hasMatch() || !QFileInfo::exists(path)) {
        *why = QStringLiteral("pagecast made no page:\n") + out;
        return {};
    }
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the shop's page does with the component, as its pages did with the in-process object.
QByteArray ticketPage(quint16 servicePort, const QByteArray &pageUrl)
{
    return QByteArray(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>ticket</title>
<script src="http://127.0.0.1:SERVICE_PORT/ticketprint.js"></script>
</head><body><pre id="result">not run</pre>
<script>
var result = document.getElementById("result");
try {
  var tp = new ActiveXObject("Ticketprint.ticketprint58");
  var param1 = tp.initprinter(true, 0, 80, 120);
  tp.startprint();
  tp.setfont("宋体", 12, 0, 0);
  tp.wr(50, 50, "TICKET 0042 东门店");
  tp.gr(50, 150, 750, 450, 3, 2, "300,450,", 2, 0);
  tp.newpage();
  tp.dg("PAGE_URL", 0, 0, 0);
  tp.endprint();
  tp.release();
  result.textContent = "printed " + param1;
} catch (e) {
  result.textContent = "failed: " + e.message;
}
</script></body></html>
)")
        .replace("SERVICE_PORT", QByteArray::number(servicePort))
        .replace("PAGE_URL", pageUrl);
}

// Loads the page in headless Chromium and answers what it wrote into its result element.
QString pageResult(const QString &chromium, const QString &profile, const QString &url)
{
    const QStringList arguments = {
        QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
        QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
        QStringLiteral("--user-data-dir=") + profile,
        // Only the test's own names resolve, so the browser reaches nothing beyond this machine.
        QStringLiteral("--host-resolver-rules=MAP %1 127.0.0.1, MAP %2 127.0.0.1, MAP * ~NOTFOUND, "
                       "EXCLUDE 127.0.0.1")
            .arg(kListedHost, kOtherHost),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
        QStringLiteral("--disable-extensions"), QStringLiteral("--no-pings"),
        // A page that hangs is stopped and dumped as it stands.
        QStringLiteral("--timeout=30000"), QStringLiteral("--dump-dom"), url};
    QString errors;
    const QString dom = run(chromium, arguments, &errors);
    static const QRegularExpression result(QStringLiteral(R"(<pre id="result">([^<]*)</pre>)"));
    const QRegularExpressionMatch match = result.match(dom);
    return match.hasMatch() ? match.captured(1)
                            : QStringLiteral("(no result) ") + dom + errors.right(2000);
}

// The service on a free port with the listed origin; its port, or 0.
quint16 startService(QProcess &service, const QString &folder, const QString &origin,
                     const QString &cupsServer, QString *why)
{
    const QString config = folder + QStringLiteral("/ticketprint-service.ini");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)
        || file.write("[service]\nport=0\norigins=" + origin.toUtf8() + "\n") <= 0) {
        *why = QStringLiteral("cannot write ") + config;
        return 0;
    }
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), cupsServer);
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Nothing may send the job to another printer than the scheduler's default.
    for (const char *name : {"PRINTER", "LPDEST", "TICKETPRINT_DEBUG"})
        environment.remove(QString::fromLatin1(name));
    service.setProcessEnvironment(environment);
    service.start(QStringLiteral(TICKETPRINT_SERVICE), {QStringLiteral("--config"), config});

    static const QRegularExpression listening(
        QStringLiteral(R"(listening on http://127\.0\.0\.1:(\d+))"));
    QByteArray out;
    const QDeadlineTimer deadline(kWaitMs);
    while (!deadline.hasExpired() && service.waitForReadyRead(int(deadline.remainingTime()))) {
        out += service.readAllStandardOutput();
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(out));
        if (match.hasMatch())
            return quint16(match.captured(1).toUInt());
    }
    *why = QStringLiteral("the service did not start: ")
        + QString::fromLocal8Bit(out + service.readAllStandardError());
    return 0;
}

bool registerComponent(QString *why)
{
    QLibrary library(QStringLiteral(TICKETPRINT_LIBRARY));
    const auto registerServer =
        reinterpret_cast<com::RegisterServerFunction>(library.resolve(com::kRegisterServerName));
    if (!registerServer) {
        *why = library.errorString();
        return false;
    }
    const com::Result result = registerServer();
    if (result != com::kOk)
        *why = QStringLiteral("DllRegisterServer answered 0x%1")
                   .arg(quint32(result), 8, 16, QLatin1Char('0'));
    return result == com::kOk;
}

TEST(BrowserPrint, AListedPagePrintsOntoTheQueueAndAnotherOriginIsRefused)
{
    const QString chromium =
        findSystemTool({QStringLiteral("chromium"), QStringLiteral("chromium-browser")});
    const QString cupsd = findSystemTool({QStringLiteral("cupsd")});
    const QString lpadmin = findSystemTool({QStringLiteral("lpadmin")});
    const QString lpstat = findSystemTool({QStringLiteral("lpstat")});
    const QString pdftotext = findSystemTool({QStringLiteral("pdftotext")});
    REQUIRE_SYSTEM_TOOL(!chromium.isEmpty(), "Chromium");
    REQUIRE_SYSTEM_TOOL(!cupsd.isEmpty() && !lpadmin.isEmpty() && !lpstat.isEmpty(),
                        "CUPS (cupsd, lpadmin, lpstat)");
    REQUIRE_SYSTEM_TOOL(QFile::exists(kGenericPdfPrinter), "cups-filters' generic PDF printer");
    REQUIRE_SYSTEM_TOOL(!pdftotext.isEmpty(), "poppler-utils");

    // The web server's thread runs an event loop, which needs the application object.
    int argc = 1;
    char name[] = "printclient_service_browser_tests";
    char *argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString why;

    // The component, registered where the service looks for it.
    qputenv("PRINTCLIENT_REGISTRY",
            QFile::encodeName(dir.filePath(QStringLiteral("registry.ini"))));
    ASSERT_TRUE(registerComponent(&why)) << why.toStdString();

    const QString pageFile = renderPageFile(dir.path(), &why);
    ASSERT_FALSE(pageFile.isEmpty()) << why.toStdString();

    // A folder of its own: the scheduler opens it to the filters' unprivileged user.
    QTemporaryDir spool;
    ASSERT_TRUE(spool.isValid());
    PrivateCups cups(cupsd, lpadmin, spool.path());
    ASSERT_TRUE(cups.start(&why)) << why.toStdString();
    const QString pdf = spool.filePath(QStringLiteral("ticket.pdf"));
    ASSERT_TRUE(cups.addPdfQueue(kQueue, kGenericPdfPrinter, pdf, &why)) << why.toStdString();
    ASSERT_TRUE(cups.makeDefault(kQueue, &why)) << why.toStdString();

    StaticWebServer web;
    ASSERT_NE(web.port(), 0);
    QProcess service;
    const QString listedOrigin = QStringLiteral("http://%1:%2").arg(kListedHost).arg(web.port());
    const quint16 servicePort =
        startService(service, dir.path(), listedOrigin, cups.server(), &why);
    ASSERT_NE(servicePort, 0) << why.toStdString();

    // The page file as a web server hands it on: packed, with the headers that say so.
    const QByteArray packed = readFile(pageFile);
    const QByteArray pagePath = "/pages/" + QFileInfo(pageFile).fileName().toUtf8();
    web.serve(
        pagePath,
        {200,
         {{"Server", "shop-test"}, {"Content-Type", "image/x-emf"}, {"Content-Encoding", "gzip"}},
         packed});
    web.serve(
        "/ticket.html",
        {200,
         {{"Content-Type", "text/html; charset=utf-8"}},
         ticketPage(servicePort, "http://127.0.0.1:" + QByteArray::number(web.port()) + pagePath)});
    const QString profile = dir.filePath(QStringLiteral("chromium"));

    const QString refused =
        pageResult(chromium, profile,
                   QStringLiteral("http://%1:%2/ticket.html").arg(kOtherHost).arg(web.port()));
    EXPECT_TRUE(
        refused.startsWith(QStringLiteral("failed: The print service at http://127.0.0.1:")))
        << refused.toStdString();
    EXPECT_TRUE(
        cups.run(lpstat,
                 {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), kQueue})
            .isEmpty());
    EXPECT_FALSE(web.requested().contains(pagePath));

    const QString printed =
        pageResult(chromium, profile, listedOrigin + QStringLiteral("/ticket.html"));
    ASSERT_EQ(printed.toStdString(), "printed 0");
    EXPECT_TRUE(web.requested().contains(pagePath));

    const QDeadlineTimer deadline(kWaitMs);
    while (
        cups.run(lpstat,
                 {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), kQueue})
            .isEmpty()) {
        ASSERT_FALSE(deadline.hasExpired())
            << "the job did not complete; jobs:\n"
            << cups.run(lpstat, {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")})
                   .toStdString()
            << "the service said:\n"
            << service.readAllStandardError().toStdString();
        QThread::msleep(100);
    }
    ASSERT_GT(QFileInfo(pdf).size(), 0) << cups.logTail().toStdString();

    const QString artefacts = QStringLiteral(BROWSER_ARTEFACT_DIR);
    QDir().mkpath(artefacts);
    QFile::remove(artefacts + QStringLiteral("/browser_ticket.pdf"));
    QFile::copy(pdf, artefacts + QStringLiteral("/browser_ticket.pdf"));

    // pdftotext spaces words by their positions on the page: compare without blanks.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString text = run(pdftotext, {pdf, QStringLiteral("-")}).remove(blanks);
    for (const QString &expected :
         {QStringLiteral("TICKET0042东门店"), QStringLiteral("PAGECASTT-4711")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\nin\n"
                                             << text.toStdString();

    service.terminate();
    service.waitForFinished(kWaitMs);
}

}  // namespace
