#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

#include <optional>

// The little of HTTP/1.1 the print service speaks: one request after another on a connection,
// bodies announced by Content-Length only, everything bounded.
namespace printservice {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpLimits {
    qsizetype maxHeaderBytes = 16 * 1024;
    qsizetype maxBodyBytes = 64 * 1024;
};

struct HttpRequest {
    QByteArray method;
    QByteArray target;  // as sent: path and query
    HttpHeaders headers;  // names in lower case
    QByteArray body;
    bool keepAlive = true;

    // The first value of a header, looked up by its lower-case name; null when absent.
    QByteArray header(QByteArrayView lowerCaseName) const;
    QByteArray path() const;
};

struct HttpResponse {
    int status = 200;
    HttpHeaders headers;
    QByteArray body;

    // Status line, headers with the body's length and the connection's fate, and the body.
    QByteArray toBytes(bool keepAlive) const;
};

// Collects a connection's bytes into requests.
class HttpRequestReader {
public:
    enum class State { Incomplete, Complete, Failed };

    explicit HttpRequestReader(HttpLimits limits = {});

    State feed(QByteArrayView bytes);
    // The request Complete announced; bytes after it stay for the next one.
    HttpRequest take();
    // After Failed: the status to answer before closing the connection.
    int failureStatus() const { return failureStatus_; }

private:
    State parse();
    State fail(int status);

    HttpLimits limits_;
    QByteArray buffer_;
    std::optional<HttpRequest> ready_;
    int failureStatus_ = 0;
};

}  // namespace printservice
