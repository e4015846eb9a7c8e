/*
 * Checks bodyStillPacked against a table of raw answer headers and received body sizes, printing
 * the failing case's name beside any mismatch. The cases pin down when a body counts as still
 * packed: a Server line, gzip among the content codings, header names in any case, the first of
 * repeated lines, and a body no longer than the announced length.
 */
#include "printclient/component/picture/packed_body.h"

#include <gtest/gtest.h>

namespace {

using ticketprint::bodyStillPacked;

struct Case {
    const char *name;
    QByteArray headers;
    qint64 bodySize;
    bool packed;
};

// Stops before any length line and the closing blank line, so each case appends its own.
const QByteArray kGzipFrom = "HTTP/1.1 200 OK\r\nServer: shop\r\nContent-Encoding: gzip\r\n";

TEST(BodyStillPacked, FollowsTheHeadersAndTheAnnouncedLength)
{
    // For example, "already unpacked on the way" receives 1136 bytes against an announced 454, so
    // the body cannot still be packed. "No length" allows one byte at most.
    const Case cases[] = {
        {"as sent", kGzipFrom + "Content-Length: 454\r\n\r\n", 454, true},
        {"shorter than announced", kGzipFrom + "Content-Length: 454\r\n\r\n", 100, true},
        {"already unpacked on the way", kGzipFrom + "Content-Length: 454\r\n\r\n", 1136, false},
        {"no length: one byte at most", kGzipFrom + "\r\n", 1, true},
        {"no length, a real body", kGzipFrom + "\r\n", 454, false},
        {"length not a number", kGzipFrom + "Content-Length: many\r\n\r\n", 454, false},
        {"length not a number, one byte", kGzipFrom + "Content-Length: many\r\n\r\n", 1, true},
        {"names in any case", "HTTP/1.1 200 OK\r\nSERVER: shop\r\nCONTENT-ENCODING: GZIP\r\ncontent-length: 454\r\n\r\n",
         454, true},
        {"no server line", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 454\r\n\r\n", 454, false},
        {"no content coding", "HTTP/1.1 200 OK\r\nServer: shop\r\nContent-Length: 454\r\n\r\n", 454, false},
        {"another content coding",
         "HTTP/1.1 200 OK\r\nServer: shop\r\nContent-Encoding: deflate\r\nContent-Length: 454\r\n\r\n", 454, false},
        {"gzip among others", "HTTP/1.1 200 OK\r\nServer: shop\r\nContent-Encoding: br, x-gzip\r\nContent-Length: 9\r\n\r\n",
         9, true},
        {"the first of repeated lines counts",
         kGzipFrom + "Content-Length: 9\r\nContent-Length: 9999\r\n\r\n", 454, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bodyStillPacked(c.headers, c.bodySize), c.packed) << c.name;
}

}  // namespace
