/*
 * Performs one blocking GET with libcurl and collects the body and the final answer's header text
 * into a Transfer through two callbacks. Both callbacks refuse data once their size limit would be
 * passed, which makes curl stop the transfer. After curl_easy_perform returns, the flags and
 * curl's result code are turned into an error text, or into the status code when nothing failed.
 * On any error the partial body and headers are cleared, so the caller only ever sees an error
 * text with no data.
 */
#include "printclient/component/picture/http_get.h"

#include <QUrl>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace ticketprint {

namespace {

struct EasyCleanup {
    void operator()(CURL *handle) const { curl_easy_cleanup(handle); }
};
struct ListCleanup {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using HeaderList = std::unique_ptr<curl_slist, ListCleanup>;

struct Transfer {
    HttpAnswer answer;
    bool bodyTooLarge = false;
    bool headersTooLarge = false;
};

std::size_t takeBody(char *data, std::size_t size, std::size_t count, void *user)
{
    auto &transfer = *static_cast<Transfer *>(user);
    const auto bytes = qint64(size * count);
    // The new piece is checked against the room left, not added to the size, so the sum cannot
    // overflow; with 67108860 bytes already held there are 4 bytes of room, and an 8-byte piece is
    // refused.
    if (bytes > kLargestBody - transfer.answer.body.size()) {
        transfer.bodyTooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer.answer.body.append(data, qsizetype(bytes));
    return size * count;
}

std::size_t takeHeaderLine(char *data, std::size_t size, std::size_t count, void *user)
{
    auto &transfer = *static_cast<Transfer *>(user);
    const QByteArrayView line(data, qsizetype(size * count));
    // Each answer of a redirect chain (and an interim 100) starts with its status line; only
    // the last answer's headers describe the body.
    if (line.startsWith("HTTP/"))
        transfer.answer.headerText.clear();
    // The same room-left test as for the body, applied to the header text of the current answer
    // only.
    if (line.size() > kLargestHeaderText - transfer.answer.headerText.size()) {
        transfer.headersTooLarge = true;
        return 0;
    }
    transfer.answer.headerText.append(line);
    return size * count;
}

void initialiseOnce()
{
    static std::once_flag once;
    // curl_global_init must run before any handle is made and is not thread-safe, so
    // std::call_once runs it only once even when calls race.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpAnswer httpGet(const QString &url)
{
    initialiseOnce();
    Transfer transfer;
    const EasyHandle easy(curl_easy_init());
    if (!easy) {
        transfer.answer.error = QStringLiteral("the HTTP request cannot be created");
        return transfer.answer;
    }
    HeaderList headers(curl_slist_append(nullptr, "Content-Type: multipart/form-data"));
    // If the first append fails the list is null, the second header is skipped, and the request
    // goes out with no extra headers.
    if (headers)
        curl_slist_append(headers.get(), "Accept-Encoding: gzip, deflate");
    const QByteArray address = QUrl(url, QUrl::TolerantMode).toEncoded();
    // Zero-filled, so reason[0] shows below whether curl wrote a message into it.
    char reason[CURL_ERROR_SIZE] = {};

    CURL *h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, address.constData());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(kConnectTimeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(kTransferTimeout.count()));
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kLargestBody));
    // Curl is told not to use signals for its timeouts, since signals do not suit a process with
    // other threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, reason);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, takeBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, takeHeaderLine);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);

    const CURLcode result = curl_easy_perform(h);
    // A refused callback makes curl report a plain write error, so the flags are tested before the
    // result code to name the real cause.
    if (transfer.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        transfer.answer.error = QStringLiteral("the page picture is larger than %1 bytes").arg(kLargestBody);
    } else if (transfer.headersTooLarge) {
        transfer.answer.error = QStringLiteral("the answer's headers are larger than %1 bytes").arg(kLargestHeaderText);
    } else if (result != CURLE_OK) {
        transfer.answer.error = QString::fromUtf8(reason[0] ? reason : curl_easy_strerror(result));
    } else {
        // The status is read only after a complete transfer; until then it stays 0.
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &transfer.answer.status);
        return transfer.answer;
    }
    transfer.answer.body.clear();
    transfer.answer.headerText.clear();
    return transfer.answer;
}

}  // namespace ticketprint
