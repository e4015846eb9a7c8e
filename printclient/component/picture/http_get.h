#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>

// One synchronous GET as page pictures are fetched: the request headers page scripts have
// always sent, and the answer exactly as it came over the wire. A content coding the server
// names is not undone here; the caller decides about packed bodies.
namespace ticketprint {

// A server that does not answer, or trickles, must not hold a page script for long.
constexpr std::chrono::milliseconds kConnectTimeout{5000};
constexpr std::chrono::milliseconds kTransferTimeout{30000};
// Far above any page picture; a larger body is refused rather than held in memory.
constexpr qint64 kLargestBody = 64ll * 1024 * 1024;
constexpr qint64 kLargestHeaderText = 256ll * 1024;
constexpr long kMostRedirects = 5;

struct HttpAnswer {
    long status = 0;
    QByteArray headerText;  // the final answer's status line and header lines, as sent
    QByteArray body;
    QString error;          // why there is no answer; empty when there is one
};

// Only http and https addresses are fetched, also when redirected: a page must not read the
// workstation's files or reach other kinds of servers through the component.
HttpAnswer httpGet(const QString &url);

}  // namespace ticketprint
