/*
 * Tests HttpRequestReader and HttpResponse. The reader takes bytes in any pieces and answers
 * Incomplete, Complete or Failed; take hands over each finished request. A further request that is
 * already buffered is parsed by feeding nothing. A failure carries the HTTP status to answer with,
 * and a failed reader stays failed.
 */
#include "printclient/service/http_message.h"

#include <gtest/gtest.h>

namespace {

using printservice::HttpLimits;
using printservice::HttpRequestReader;
using State = HttpRequestReader::State;

TEST(HttpRequestReader, ReadsRequestsThatArriveInPiecesOrTogether)
{
    HttpRequestReader reader;
    // The request line and Host alone leave the headers unfinished.
    EXPECT_EQ(reader.feed("POST /objects/7/call?x=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n"),
              State::Incomplete);
    // The headers end here, but the body has only 4 of its 7 bytes.
    EXPECT_EQ(reader.feed("Content-Type: application/json\r\nContent-Length: 7\r\n\r\n{\"a\""),
              State::Incomplete);
    // ":1}" completes the 7-byte body and a whole GET follows; the reader ends the POST at its
    // Content-Length and keeps the GET buffered.
    ASSERT_EQ(reader.feed(":1}GET /ticketprint.js HTTP/1.1\r\nORIGIN: http://a.example\r\n\r\n"),
              State::Complete);

    const printservice::HttpRequest post = reader.take();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.target, "/objects/7/call?x=1");
    // path() drops the query string that target keeps.
    EXPECT_EQ(post.path(), "/objects/7/call");
    // Header names match regardless of case: sent as Content-Type, and as ORIGIN for the GET
    // below.
    EXPECT_EQ(post.header("content-type"), "application/json");
    EXPECT_EQ(post.body, "{\"a\":1}");
    EXPECT_TRUE(post.keepAlive);

    // An empty piece makes the reader parse what is already buffered.
    ASSERT_EQ(reader.feed({}), State::Complete);
    const printservice::HttpRequest get = reader.take();
    EXPECT_EQ(get.path(), "/ticketprint.js");
    EXPECT_EQ(get.header("origin"), "http://a.example");
    EXPECT_TRUE(get.header("content-type").isNull());
    EXPECT_TRUE(get.body.isEmpty());
    // Both requests have been taken, so nothing is left.
    EXPECT_EQ(reader.feed({}), State::Incomplete);
}

TEST(HttpRequestReader, KeepsTheConnectionAsTheVersionAndConnectionHeaderSay)
{
    // HTTP/1.1 keeps the connection unless Connection says close; HTTP/1.0 closes it unless
    // Connection says Keep-Alive.
    const struct {
        const char *request;
        bool keepAlive;
    } cases[] = {
        {"GET / HTTP/1.1\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n", false},
        {"GET / HTTP/1.0\r\n\r\n", false},
        {"GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", true},
    };
    for (const auto &c : cases) {
        HttpRequestReader reader;
        ASSERT_EQ(reader.feed(c.request), State::Complete) << c.request;
        EXPECT_EQ(reader.take().keepAlive, c.keepAlive) << c.request;
    }
}

TEST(HttpRequestReader, RefusesMalformedOversizedAndChunkedRequests)
{
    // As the cases show, 256 bounds the header bytes (a 300-byte header gets 431) and 16 the body
    // (Content-Length 17 gets 413).
    const HttpLimits limits{256, 16};
    const QByteArray longHeader = "X-Pad: " + QByteArray(300, 'a');
    // 431 comes even before the headers end, and 413 from the announced length alone. 501 is for
    // chunked bodies. 400 is for duplicate, negative or overflowing lengths, folded lines, a space
    // in a name, a bare LF, an absolute target, HTTP/2 or no version.
    const struct {
        QByteArray request;
        int status;
    } cases[] = {
        {"GET / HTTP/1.1\r\n" + longHeader, 431},  // the end of the headers never comes
        {"GET / HTTP/1.1\r\n" + longHeader + "\r\n\r\n", 431},
        {"POST / HTTP/1.1\r\nContent-Length: 17\r\n\r\n", 413},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
        {"POST / HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", 400},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nHost: a\r\n folded\r\n\r\n", 400},
        {"GET / HTTP/1.1\r\nBad Name: a\r\n\r\n", 400},
        {"GET / HTTP/1.1\nHost: a\r\n\r\n", 400},
        {"GET http://a/ HTTP/1.1\r\n\r\n", 400},
        {"GET / HTTP/2\r\n\r\n", 400},
        {"GET /\r\n\r\n", 400},
    };
    for (const auto &c : cases) {
        HttpRequestReader reader(limits);
        EXPECT_EQ(reader.feed(c.request), State::Failed) << c.request.constData();
        EXPECT_EQ(reader.failureStatus(), c.status) << c.request.constData();
        // A valid request after the failure still answers Failed.
        EXPECT_EQ(reader.feed("GET / HTTP/1.1\r\n\r\n"), State::Failed)
            << "a failed connection stays failed";
    }
}

TEST(HttpResponse, AnnouncesTheBodyLengthExceptForNoContent)
{
    // Content-Length comes from the body, 5 for "hello", and the argument picks keep-alive (true)
    // or close (false).
    const printservice::HttpResponse ok{200, {{"Content-Type", "text/plain"}}, "hello"};
    EXPECT_EQ(ok.toBytes(true),
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n"
              "Connection: keep-alive\r\n\r\nhello");
    // A 204 gets no Content-Length at all.
    const printservice::HttpResponse noContent{204, {}, {}};
    EXPECT_EQ(noContent.toBytes(false), "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
}

}  // namespace
