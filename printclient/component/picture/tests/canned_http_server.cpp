/*
 * Runs a test HTTP server on its own thread. The constructor waits on a promise until the thread
 * reports its port, which is 0 if listening failed. The thread serves one connection at a time: it
 * reads the request head, records it under the mutex, writes the canned answer for the path, and
 * closes. The destructor sets stopping_, which the loop checks between polls of kPollMs, and then
 * joins the thread.
 */
#include "printclient/component/picture/tests/canned_http_server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace ticketprint::testing {

namespace {

constexpr int kWaitMs = 2000;
constexpr int kPollMs = 20;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

QByteArray readRequestHead(QTcpSocket &socket)
{
    QByteArray head;
    // Reads until the blank line that ends the head, or until no data arrives for kWaitMs.
    while (!head.contains("\r\n\r\n") && socket.waitForReadyRead(kWaitMs))
        head += socket.readAll();
    // With no blank line, indexOf gives -1 and left(-1) keeps everything read.
    return head.left(head.indexOf("\r\n\r\n"));
}

}  // namespace

QByteArray httpAnswer(int status, const QByteArrayList &headerLines, const QByteArray &body)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    for (const QByteArray &line : headerLines)
        out += line + "\r\n";
    return out + "\r\n" + body;
}

QByteArray chunked(const QByteArray &body)
{
    constexpr qsizetype kChunk = 4096;
    QByteArray out;
    for (qsizetype at = 0; at < body.size(); at += kChunk) {
        const QByteArray piece = body.mid(at, kChunk);
        // Each chunk's size is written in hex, so a full 4096-byte chunk starts with "1000".
        out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

CannedHttpServer::CannedHttpServer(std::map<QByteArray, QByteArray> answers) : answers_(std::move(answers))
{
    std::future<quint16> port = listening_.get_future();
    thread_ = std::thread([this] { serve(); });
    port_ = port.get();
}

CannedHttpServer::~CannedHttpServer()
{
    stopping_ = true;
    thread_.join();
}

QString CannedHttpServer::url(const QByteArray &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QString::fromLatin1(path));
}

QByteArray CannedHttpServer::lastRequest() const
{
    const std::lock_guard lock(mutex_);
    return lastRequest_;
}

void CannedHttpServer::serve()
{
    QTcpServer server;
    // Port 0 lets the system pick a free port, which serverPort then reports.
    listening_.set_value(server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0);
    while (!stopping_) {
        if (!server.waitForNewConnection(kPollMs))
            continue;
        const std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        const QByteArray head = readRequestHead(*socket);
        {
            const std::lock_guard lock(mutex_);
            lastRequest_ = head;
        }
        // For "GET /a.emf HTTP/1.1" the path is "/a.emf"; value gives an empty path when the line
        // has no second field.
        const QByteArray path = head.split(' ').value(1);
        const auto found = answers_.find(path);
        socket->write(found != answers_.end() ? found->second : httpAnswer(404, {"Content-Length: 0"}, {}));
        // All bytes are written before disconnecting, so the client receives the whole answer.
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(kWaitMs)) {
        }
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(kWaitMs);
    }
}

}  // namespace ticketprint::testing
