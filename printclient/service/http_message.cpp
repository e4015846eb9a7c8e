/*
 * Parses and writes the print service's HTTP messages. HttpRequestReader appends each chunk a
 * connection delivers to one buffer and parses from its start until a full header block and its
 * Content-Length body are there. It then holds one finished request in ready_ until take() removes
 * it, leaving any following bytes buffered. A protocol error or limit breach records the status to
 * answer, empties the buffer and makes every later feed report Failed. HttpResponse::toBytes
 * serialises an answer, adding the length and Connection headers itself.
 */
#include "printclient/service/http_message.h"

#include <QByteArrayList>

namespace printservice {

namespace {

constexpr QByteArrayView kHeaderEnd = "\r\n\r\n";

// Only the statuses this service answers have a phrase; any other number still goes out, with
// "Unknown".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Unknown";
    }
}

// The token characters of HTTP are letters, digits and the fifteen listed symbols; an empty text
// is not a token.
bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum && !QByteArrayView("!#$%&'*+-.^_`|~").contains(c))
            return false;
    }
    return true;
}

std::optional<qsizetype> contentLength(QByteArrayView text)
{
    // At most 18 digits, so even 999999999999999999 fits a 64-bit qsizetype. A sign, a blank or an
    // empty value is rejected rather than read as zero.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qsizetype value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

QByteArray HttpRequest::header(QByteArrayView lowerCaseName) const
{
    // This is a linear search, so the first of repeated headers wins. The default-constructed
    // result is null, which parse relies on through isNull for Transfer-Encoding.
    for (const auto &[name, value] : headers)
        if (name == lowerCaseName)
            return value;
    return {};
}

QByteArray HttpRequest::path() const
{
    // Cuts at the first '?', so "/objects?x=1" gives "/objects". Without a query the whole target
    // is returned.
    const qsizetype query = target.indexOf('?');
    return query < 0 ? target : target.left(query);
}

QByteArray HttpResponse::toBytes(bool keepAlive) const
{
    QByteArray bytes =
        "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    // The handler's headers come first. Content-Length and Connection are always added here, after
    // them.
    for (const auto &[name, value] : headers)
        bytes += name + ": " + value + "\r\n";
    // HTTP allows no Content-Length on a 204.
    if (status != 204)
        bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    bytes += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return bytes + body;
}

HttpRequestReader::HttpRequestReader(HttpLimits limits)
    : limits_(limits)
{
}

HttpRequestReader::State HttpRequestReader::feed(QByteArrayView bytes)
{
    // Once failed, new input is dropped and the reader stays Failed; fail() has already emptied
    // the buffer.
    if (failureStatus_ != 0)
        return State::Failed;
    buffer_.append(bytes);
    // While a parsed request waits for take(), new bytes are only buffered. Parsing resumes on the
    // first feed after take(), which is why the server feeds an empty view to reach pipelined
    // requests.
    return ready_ ? State::Complete : parse();
}

HttpRequest HttpRequestReader::take()
{
    // Call only after feed returned Complete: ready_ must hold a request.
    HttpRequest request = std::move(*ready_);
    ready_.reset();
    return request;
}

HttpRequestReader::State HttpRequestReader::fail(int status)
{
    failureStatus_ = status;
    buffer_.clear();
    return State::Failed;
}

HttpRequestReader::State HttpRequestReader::parse()
{
    const qsizetype headerEnd = buffer_.indexOf(kHeaderEnd);
    // With the default 16384-byte limit, a header block with no blank line yet fails 431 once the
    // buffer passes 16384 bytes. A complete block fails when it plus its closing four bytes
    // exceeds the limit.
    if (headerEnd < 0)
        return buffer_.size() > limits_.maxHeaderBytes ? fail(431) : State::Incomplete;
    if (headerEnd + kHeaderEnd.size() > limits_.maxHeaderBytes)
        return fail(431);

    // Every line but the last keeps the carriage return of its line end.
    QByteArrayList lines = (buffer_.left(headerEnd) + '\r').split('\n');
    // So a line ended by a bare LF lacks its CR and fails 400. For example, "GET / HTTP/1.1\nHost:
    // a" splits into "GET / HTTP/1.1" with no CR and "Host: a\r".
    for (QByteArray &line : lines) {
        if (!line.endsWith('\r'))
            return fail(400);
        line.chop(1);
    }
    HttpRequest request;
    // The split is on single spaces, so a doubled space yields an empty part and four parts,
    // failing 400. Only targets starting with '/' are accepted.
    const QByteArrayList requestLine = lines.front().split(' ');
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || !requestLine[1].startsWith('/'))
        return fail(400);
    const QByteArray &version = requestLine[2];
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return fail(400);
    request.method = requestLine[0];
    request.target = requestLine[1];

    for (qsizetype k = 1; k < lines.size(); ++k) {
        const QByteArray &line = lines[k];
        const qsizetype colon = line.indexOf(':');
        // A folded line or a name with blanks could hide a header from us but not from a proxy.
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon)))
            return fail(400);
        // Names are lower-cased for header(), and values lose surrounding blanks, so
        // "Content-Length:  12 " stores "12".
        request.headers.emplaceBack(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }

    // Any Transfer-Encoding, chunked included, is answered with 501, since only Content-Length
    // bodies are read.
    if (!request.header("transfer-encoding").isNull())
        return fail(501);
    qsizetype bodySize = 0;
    bool lengthSeen = false;
    // Repeated Content-Length headers must agree: 5 and 5 pass, while 5 and 6 fail 400. Without
    // any, the body is empty.
    for (const auto &[name, value] : std::as_const(request.headers)) {
        if (name != "content-length")
            continue;
        const std::optional<qsizetype> length = contentLength(value);
        if (!length || (lengthSeen && *length != bodySize))
            return fail(400);
        bodySize = *length;
        lengthSeen = true;
    }
    // This is checked before waiting for the body, so an oversized announcement fails at once
    // instead of filling the buffer.
    if (bodySize > limits_.maxBodyBytes)
        return fail(413);

    const qsizetype bodyStart = headerEnd + kHeaderEnd.size();
    // The body may not be here yet. Incomplete keeps everything buffered, and the whole header
    // block is parsed again on the next feed.
    if (buffer_.size() - bodyStart < bodySize)
        return State::Incomplete;
    request.body = buffer_.mid(bodyStart, bodySize);
    // Only this request's bytes are removed; pipelined bytes after it stay for the next parse.
    buffer_.remove(0, bodyStart + bodySize);

    const QByteArray connection = request.header("connection").toLower();
    // HTTP/1.1 keeps the connection unless Connection mentions close, while HTTP/1.0 closes it
    // unless Connection mentions keep-alive. Substring matching also accepts lists such as
    // "keep-alive, Upgrade".
    request.keepAlive =
        version == "HTTP/1.1" ? !connection.contains("close") : connection.contains("keep-alive");
    ready_ = std::move(request);
    return State::Complete;
}

}  // namespace printservice
