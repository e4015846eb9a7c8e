/*
 * Reduces origin texts to one comparable form and checks a request's Origin header against a list.
 * OriginPolicy normalizes the header, then compares it by plain string equality with its list,
 * which it takes as given.
 */
#include "printclient/service/origin_policy.h"

#include <QUrl>

namespace printservice {

std::optional<QString> normalizeOrigin(QStringView text)
{
    const QUrl url(text.trimmed().toString(), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty()
        || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()
        || (!url.path().isEmpty() && url.path() != u"/"))
        return std::nullopt;
    QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(u':'))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const int defaultPort = scheme == u"http" ? 80 : 443;
    const int port = url.port(defaultPort);
    QString origin = scheme + QStringLiteral("://") + host;
    if (port != defaultPort)
        origin += u':' + QString::number(port);
    return origin;
}

OriginPolicy::OriginPolicy(QStringList normalizedOrigins)
    : origins_(std::move(normalizedOrigins))
{
}

std::optional<QString> OriginPolicy::listedOrigin(const HttpRequest &request) const
{
    const QByteArray header = request.header("origin");
    if (header.isEmpty())
        return std::nullopt;
    std::optional<QString> origin = normalizeOrigin(QString::fromLatin1(header));
    if (!origin || !origins_.contains(*origin))
        return std::nullopt;
    return origin;
}

}  // namespace printservice
