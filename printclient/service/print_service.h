#pragma once

#include "printclient/service/http_message.h"
#include "printclient/service/object_table.h"
#include "printclient/service/origin_policy.h"

#include <QByteArray>
#include <QJsonObject>

// What pages ask of the print service, over HTTP from the listed origins:
//
//   GET  /ticketprint.js              the script file (any page may load it; it does nothing)
//   OPTIONS any path                  the browser's preflight
//   POST /objects                     → {"object": id}, a new component object
//   POST /objects/ID/call             {"method": name, "args": [...]} → {"result": value}
//   POST /objects/ID/release          ends the object → {}
//
// A failure answers {"error": text}: the component's own message text when a method fails.
namespace printservice {

class PrintService {
public:
    // `script` is what GET /ticketprint.js answers.
    PrintService(OriginPolicy policy, ObjectTable &objects, QByteArray script);

    HttpResponse handle(const HttpRequest &request);

private:
    HttpResponse preflight(const HttpRequest &request) const;
    HttpResponse route(const HttpRequest &request, const QString &origin);
    QJsonObject call(const QString &id, const QString &origin, const QByteArray &body);

    OriginPolicy policy_;
    ObjectTable &objects_;
    QByteArray script_;
};

}  // namespace printservice
