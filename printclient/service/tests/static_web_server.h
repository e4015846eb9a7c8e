#pragma once

#include "printclient/service/http_message.h"

#include <QByteArray>
#include <QList>
#include <QThread>

#include <memory>

// A shop's web server for the browser test: fixed answers by path, 404 for anything else. It
// runs on a thread of its own, so it answers while the test waits on other programs.
class StaticWebServer {
public:
    StaticWebServer();
    ~StaticWebServer();
    StaticWebServer(const StaticWebServer &) = delete;
    StaticWebServer &operator=(const StaticWebServer &) = delete;

    // 0 when it could not listen.
    quint16 port() const { return port_; }
    void serve(const QByteArray &path, const printservice::HttpResponse &answer);
    // Paths asked for so far, in order.
    QList<QByteArray> requested() const;

private:
    struct Content;
    std::shared_ptr<Content> content_;
    QThread *thread_ = nullptr;
    quint16 port_ = 0;
};
