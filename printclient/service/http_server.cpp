/*
 * Runs the loopback HTTP server. Each accepted socket gets its own HttpRequestReader and busy
 * flag, held by the socket's readyRead slot. Every readyRead feeds the new bytes to the reader and
 * lets serve() answer, in order and through the single handler, as many complete requests as are
 * buffered. Sockets delete themselves on disconnect, and their destruction frees a place in the
 * connection count.
 */
#include "printclient/service/http_server.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <memory>

namespace printservice {

HttpServer::HttpServer(Handler handler, HttpLimits limits, QObject *parent)
    : QObject(parent)
    , handler_(std::move(handler))
    , limits_(limits)
{
    connect(&server_, &QTcpServer::newConnection, this, &HttpServer::acceptConnections);
}

bool HttpServer::listen(quint16 port, QString *why)
{
    if (server_.listen(QHostAddress::LocalHost, port))
        return true;
    *why = server_.errorString();
    return false;
}

void HttpServer::acceptConnections()
{
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        // Beyond kMaxConnections, further sockets are aborted at once, and the loop still drains
        // the whole pending queue.
        if (connections_ >= kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++connections_;
        // Counted down on destruction rather than on disconnect, so a socket still awaiting
        // deleteLater keeps its place.
        connect(socket, &QObject::destroyed, this, [this] { --connections_; });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);

        struct Connection {
            HttpRequestReader reader;
            bool busy = false;
        };
        // The shared pointer lives as long as the readyRead connection that captured it, which
        // ends with the socket.
        auto connection = std::make_shared<Connection>(Connection{HttpRequestReader(limits_)});
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, connection] {
            connection->reader.feed(socket->readAll());
            serve(socket, connection->reader, connection->busy);
        });
    }
}

void HttpServer::serve(QTcpSocket *socket, HttpRequestReader &reader, bool &busy)
{
    // A handler that waits on something may run a nested event loop: the bytes that arrive
    // meanwhile are served after the answer it is writing.
    if (busy || socket->state() != QAbstractSocket::ConnectedState)
        return;
    busy = true;
    // Feeding an empty view parses what is already buffered, so pipelined requests are answered
    // one after another without waiting for more bytes.
    for (HttpRequestReader::State state = reader.feed({});; state = reader.feed({})) {
        if (state == HttpRequestReader::State::Incomplete)
            break;
        if (state == HttpRequestReader::State::Failed) {
            // A parse failure is answered with the reader's status, an empty body and Connection:
            // close. For example, an oversized header block gets 431.
            socket->write(HttpResponse{reader.failureStatus(), {}, {}}.toBytes(false));
            socket->disconnectFromHost();
            break;
        }
        const HttpRequest request = reader.take();
        socket->write(handler_(request).toBytes(request.keepAlive));
        if (!request.keepAlive) {
            socket->disconnectFromHost();
            break;
        }
    }
    busy = false;
}

}  // namespace printservice
