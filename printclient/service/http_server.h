#pragma once

#include "printclient/service/http_message.h"

#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

namespace printservice {

// Serves HTTP on the loopback interface only. Requests are answered one at a time on the thread
// that owns the server, in the order their last byte arrived.
class HttpServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    static constexpr int kMaxConnections = 64;

    explicit HttpServer(Handler handler, HttpLimits limits = {}, QObject *parent = nullptr);

    // Port 0 takes any free port.
    bool listen(quint16 port, QString *why);
    quint16 port() const { return server_.serverPort(); }

private:
    void acceptConnections();
    void serve(QTcpSocket *socket, HttpRequestReader &reader, bool &busy);

    Handler handler_;
    HttpLimits limits_;
    QTcpServer server_;
    int connections_ = 0;
};

}  // namespace printservice
