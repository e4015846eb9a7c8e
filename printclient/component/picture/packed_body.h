#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Whether an answer's body is still a packed page file, judged from its headers the way page
// scripts have always relied on: a server that says it sent gzip and a body no longer than the
// length it announced.
namespace ticketprint {

// The value of the first header line with this name (any case), trimmed; empty when missing.
QByteArray headerValue(QByteArrayView headerText, QByteArrayView name);

// True when the lower-cased header text holds "content-encoding" and "server:", the
// Content-Encoding value holds "gzip", and `bodySize` is at most the Content-Length value
// (1 when that is missing or not a number).
bool bodyStillPacked(QByteArrayView headerText, qint64 bodySize);

}  // namespace ticketprint
