// ticketprint-service: hosts the print component for web pages of the listed origins, on the
// loopback interface. Usage: ticketprint-service [--config FILE]
#include "printclient/service/http_server.h"
#include "printclient/service/object_table.h"
#include "printclient/service/print_service.h"
#include "printclient/service/service_settings.h"

#include "printclient/com/create_object.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const QString kProgId = QStringLiteral("Ticketprint.ticketprint58");

// The served script knows where it came from, so a page needs only the script element.
QByteArray servedScript(quint16 port)
{
    QFile file(QStringLiteral(":/web/ticketprint.js"));
    file.open(QIODevice::ReadOnly);
    return "window.ticketprintService = window.ticketprintService || \"http://127.0.0.1:"
        + QByteArray::number(port) + "\";\n" + file.readAll();
}

}  // namespace

int main(int argc, char *argv[])
{
    // The service never shows a window, so it needs no desktop session.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ticketprint-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Hosts the print component for web pages of the listed origins."));
    parser.addHelpOption();
    const QCommandLineOption config(
        QStringLiteral("config"),
        QStringLiteral("The settings file (default %1).").arg(printservice::defaultSettingsPath()),
        QStringLiteral("file"), printservice::defaultSettingsPath());
    parser.addOption(config);
    parser.process(app);

    QString why;
    const std::optional<printservice::ServiceSettings> settings =
        printservice::readSettings(parser.value(config), &why);
    if (!settings) {
        std::fprintf(stderr, "ticketprint-service: %s\n", qPrintable(why));
        return 1;
    }

    // Every object lives and is called on this thread: the component is apartment-threaded.
    printservice::ObjectTable objects(
        [](QString *reason) { return com::createObject(kProgId, reason); },
        {settings->maxObjects, settings->idleTimeout});
    // The script names the port, known once the server listens; requests are served only when
    // the event loop runs, by which time the service is there.
    std::unique_ptr<printservice::PrintService> service;
    printservice::HttpServer server(
        [&service](const printservice::HttpRequest &request) { return service->handle(request); });
    if (!server.listen(settings->port, &why)) {
        std::fprintf(stderr, "ticketprint-service: cannot listen on 127.0.0.1:%u: %s\n",
                     unsigned(settings->port), qPrintable(why));
        return 1;
    }
    service = std::make_unique<printservice::PrintService>(
        printservice::OriginPolicy(settings->origins), objects, servedScript(server.port()));

    QTimer idleSweep;
    QObject::connect(&idleSweep, &QTimer::timeout, [&objects] { objects.endIdle(); });
    idleSweep.start(
        std::max<std::chrono::milliseconds>(settings->idleTimeout / 4, std::chrono::seconds(1)));

    std::printf("ticketprint-service listening on http://127.0.0.1:%u\n", unsigned(server.port()));
    std::fflush(stdout);
    return app.exec();
}
