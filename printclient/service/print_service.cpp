/*
 * Answers every HTTP request of the service. handle() serves the script to anyone and refuses
 * requests whose Origin is not listed. It sends the rest to preflight() for OPTIONS or to route()
 * otherwise, then adds the CORS headers that let the listed page read the answer. route() maps
 * POST /objects to creating a table object, and POST /objects/<id>/call or /release to the object
 * of that id and origin. call() turns a JSON method name and argument list into idsOfNames and
 * invoke, returning the result or an error text as JSON.
 */
#include "printclient/service/print_service.h"

#include "printclient/service/variant_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdio>

namespace printservice {

namespace {

constexpr QByteArrayView kScriptPath = "/ticketprint.js";
constexpr QByteArrayView kObjectsPath = "/objects";

HttpResponse json(int status, const QJsonObject &content)
{
    // no-store keeps each answer out of the browser's cache.
    return {status,
            {{"Content-Type", "application/json"}, {"Cache-Control", "no-store"}},
            QJsonDocument(content).toJson(QJsonDocument::Compact)};
}

QJsonObject failure(const QString &text)
{
    return {{QStringLiteral("error"), text}};
}

// What a page's script shows when the component answers a call with anything but success.
QString callFailure(com::Result result, const QString &method, const com::ErrorInfo &error)
{
    switch (result) {
    case com::kException:
        // The component's own description is preferred; without one, the method's name is
        // reported.
        return error.description.isEmpty() ? method + QStringLiteral(" failed") : error.description;
    case com::kBadParamCount: return QStringLiteral("Wrong number of arguments for %1").arg(method);
    case com::kTypeMismatch:
        return QStringLiteral("An argument of %1 has the wrong type").arg(method);
    case com::kUnknownName:
    case com::kMemberNotFound:
        return QStringLiteral("The print component has no method %1").arg(method);
    default:
        // Other results show their bits as eight zero-padded hex digits: a result of 0x80040001 on
        // Print gives "Print failed (0x80040001)".
        return QStringLiteral("%1 failed (0x%2)")
            .arg(method)
            .arg(quint32(result), 8, 16, QLatin1Char('0'));
    }
}

// Request bytes go to a terminal or a journal: nothing in them may steer it.
QByteArray printable(QByteArray text)
{
    // Any byte outside printable ASCII becomes '?'. Where char is signed, bytes from 0x80 up are
    // negative and caught by the first test.
    for (char &c : text)
        if (c < 0x20 || c > 0x7e)
            c = '?';
    return text;
}

void logRefusal(const HttpRequest &request)
{
    const QByteArray origin = request.header("origin");
    // Path and origin are cut to 200 bytes before cleaning, so each log line stays short.
    std::fprintf(stderr, "refused %s %s from %s\n", printable(request.method).constData(),
                 printable(request.path().left(200)).constData(),
                 origin.isNull() ? "a request without an origin"
                                 : printable(origin.left(200)).constData());
}

}  // namespace

PrintService::PrintService(OriginPolicy policy, ObjectTable &objects, QByteArray script)
    : policy_(std::move(policy))
    , objects_(objects)
    , script_(std::move(script))
{
}

HttpResponse PrintService::handle(const HttpRequest &request)
{
    // A script element sends no Origin, and the file acts on nothing.
    if (request.path() == kScriptPath && request.method == "GET")
        return {200,
                {{"Content-Type", "text/javascript; charset=utf-8"}, {"Cache-Control", "no-cache"}},
                script_};

    // Everything else, OPTIONS included, needs a listed Origin. A missing Origin is refused and
    // logged just like a foreign one.
    const std::optional<QString> origin = policy_.listedOrigin(request);
    if (!origin) {
        logRefusal(request);
        return {403, {{"Content-Type", "text/plain"}}, "This origin may not print here.\n"};
    }

    HttpResponse response =
        request.method == "OPTIONS" ? preflight(request) : route(request, *origin);
    // The raw header value is echoed rather than the normalized form, since the browser compares
    // it exactly with what it sent. Error answers carry it too, so the page can read them.
    response.headers.emplaceBack("Access-Control-Allow-Origin", request.header("origin"));
    // The answer's headers depend on the Origin sent.
    response.headers.emplaceBack("Vary", "Origin");
    return response;
}

HttpResponse PrintService::preflight(const HttpRequest &request) const
{
    // Allows POST with a Content-Type header, which a JSON body needs, and lets the browser reuse
    // this answer for 600 seconds.
    HttpResponse response{204,
                          {{"Access-Control-Allow-Methods", "POST"},
                           {"Access-Control-Allow-Headers", "Content-Type"},
                           {"Access-Control-Max-Age", "600"}},
                          {}};
    // Chromium asks before a public page may reach a service on the workstation.
    if (request.header("access-control-request-private-network") == "true")
        response.headers.emplaceBack("Access-Control-Allow-Private-Network", "true");
    return response;
}

HttpResponse PrintService::route(const HttpRequest &request, const QString &origin)
{
    const QByteArray path = request.path();
    // Paths outside /objects get 404 before the method is checked, so a GET there gets 404, not
    // 405.
    if (path != kObjectsPath && !path.startsWith(kObjectsPath.toByteArray() + '/'))
        return json(404, failure(QStringLiteral("No such request")));
    if (request.method != "POST")
        return json(405, failure(QStringLiteral("Only POST is answered here")));

    if (path == kObjectsPath) {
        QString why;
        const QString id = objects_.create(origin, &why);
        // A refusal still answers 200, carrying an error field as call failures do.
        if (id.isEmpty())
            return json(200, failure(why));
        return json(200, {{QStringLiteral("object"), id}});
    }

    // "/objects/ab12/call" keeps "ab12/call" after the nine-byte prefix and splits into the id and
    // "call". "/objects/ab12" leaves one part and gets 404.
    const QList<QByteArray> parts = path.mid(kObjectsPath.size() + 1).split('/');
    if (parts.size() != 2)
        return json(404, failure(QStringLiteral("No such request")));
    const QString id = QString::fromLatin1(parts[0]);
    if (parts[1] == "call")
        return json(200, call(id, origin, request.body));
    if (parts[1] == "release") {
        // The answer is an empty object whether or not an entry of that id and origin existed.
        objects_.release(id, origin);
        return json(200, {});
    }
    return json(404, failure(QStringLiteral("No such request")));
}

QJsonObject PrintService::call(const QString &id, const QString &origin, const QByteArray &body)
{
    // An unknown id, one belonging to another origin and one swept as idle all give the same
    // answer here.
    const com::Ref<com::Dispatch> object = objects_.find(id, origin);
    if (!object)
        return failure(QStringLiteral("The print object has ended; create a new one"));

    QJsonParseError parseError;
    // Invalid JSON and a body that is not an object both give an empty object, so the checks below
    // catch both.
    const QJsonObject request = QJsonDocument::fromJson(body, &parseError).object();
    const QString method = request.value(QStringLiteral("method")).toString();
    if (parseError.error != QJsonParseError::NoError || method.isEmpty()
        || !request.value(QStringLiteral("args")).isArray())
        return failure(QStringLiteral("A call names its method and its arguments"));

    std::vector<com::Variant> args;
    for (const QJsonValue &value : request.value(QStringLiteral("args")).toArray()) {
        std::optional<com::Variant> arg = variantFromJson(value);
        if (!arg)
            return failure(QStringLiteral("Argument %1 of %2 is not a number, a text or a boolean")
                               .arg(args.size() + 1)
                               .arg(method));
        args.push_back(std::move(*arg));
    }

    std::vector<com::DispId> ids;
    // The name is resolved on every call, and only the first id is passed to invoke.
    com::Result result = object->idsOfNames({method}, &ids);
    if (!com::succeeded(result) || ids.empty())
        return failure(callFailure(com::kUnknownName, method, {}));
    com::Variant value;
    com::ErrorInfo error;
    result = object->invoke(ids.front(), args, &value, &error);
    if (!com::succeeded(result))
        return failure(callFailure(result, method, error));
    return {{QStringLiteral("result"), variantToJson(value)}};
}

}  // namespace printservice
