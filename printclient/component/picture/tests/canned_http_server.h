#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <thread>

// A web server for tests and benchmarks: fixed answers by path on 127.0.0.1, served from a
// thread of its own while the caller blocks in its request.
namespace ticketprint::testing {

// An HTTP/1.1 answer with exactly these header lines ("Name: value") and body; nothing is
// added, so a test states Content-Length (or leaves it out) itself.
QByteArray httpAnswer(int status, const QByteArrayList &headerLines, const QByteArray &body);

// The body in chunked transfer coding, so that a Content-Length line does not bound it.
QByteArray chunked(const QByteArray &body);

class CannedHttpServer {
public:
    // Paths not listed are answered 404.
    explicit CannedHttpServer(std::map<QByteArray, QByteArray> answers);
    ~CannedHttpServer();
    CannedHttpServer(const CannedHttpServer &) = delete;
    CannedHttpServer &operator=(const CannedHttpServer &) = delete;

    QString url(const QByteArray &path) const;
    // The head of the last request received: request line and header lines.
    QByteArray lastRequest() const;

private:
    void serve();

    const std::map<QByteArray, QByteArray> answers_;
    std::promise<quint16> listening_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    QByteArray lastRequest_;
    quint16 port_ = 0;
    std::thread thread_;
};

}  // namespace ticketprint::testing
