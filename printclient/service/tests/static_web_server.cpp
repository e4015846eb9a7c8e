/*
 * Runs an HttpServer on its own QThread that answers from a path-to-response table filled by
 * serve(). Content is shared by the test thread and the server thread, and its mutex guards both
 * the table and the log of requested paths.
 */
#include "printclient/service/tests/static_web_server.h"

#include "printclient/service/http_server.h"

#include <QEventLoop>
#include <QHash>
#include <QMutex>

#include <future>

struct StaticWebServer::Content {
    mutable QMutex mutex;
    QHash<QByteArray, printservice::HttpResponse> answers;
    QList<QByteArray> requested;

    // The path is logged before the lookup, so requests answered 404 appear too.
    printservice::HttpResponse answer(const printservice::HttpRequest &request)
    {
        const QMutexLocker lock(&mutex);
        requested << request.path();
        return answers.value(request.path(), printservice::HttpResponse{404, {}, "not here\n"});
    }
};

StaticWebServer::StaticWebServer()
    : content_(std::make_shared<Content>())
{
    std::promise<quint16> listening;
    std::future<quint16> port = listening.get_future();
    // Capturing listening by reference holds because the constructor blocks on port.get() until
    // the thread has set it.
    thread_ = QThread::create([content = content_, &listening] {
        printservice::HttpServer server([content](const printservice::HttpRequest &request) {
            return content->answer(request);
        });
        QString why;
        // Set in every case, to 0 when listening failed, so the constructor never waits forever.
        listening.set_value(server.listen(0, &why) ? server.port() : 0);
        QEventLoop().exec();
    });
    thread_->start();
    port_ = port.get();
}

StaticWebServer::~StaticWebServer()
{
    // quit() ends the event loop the thread is running, so the server is destroyed on that thread
    // before wait() returns.
    thread_->quit();
    thread_->wait();
    delete thread_;
}

void StaticWebServer::serve(const QByteArray &path, const printservice::HttpResponse &answer)
{
    const QMutexLocker lock(&content_->mutex);
    content_->answers.insert(path, answer);
}

QList<QByteArray> StaticWebServer::requested() const
{
    const QMutexLocker lock(&content_->mutex);
    return content_->requested;
}
