/*
 * Tests normalizeOrigin and OriginPolicy. Normalising trims blanks, lowercases scheme and host,
 * and drops a port that is the scheme's default. It turns a non-ASCII host into its xn-- form and
 * accepts a bare trailing slash. It refuses a longer path, a query, a user, another scheme or no
 * scheme. OriginPolicy accepts a request only when its Origin header equals a listed origin
 * exactly.
 */
#include "printclient/service/origin_policy.h"

#include <gtest/gtest.h>

namespace {

using printservice::normalizeOrigin;

TEST(Origin, NormalizesAsBrowsersSendOriginsAndRefusesTheRest)
{
    const struct {
        const char *text;
        const char *origin;  // null: not an origin
    } cases[] = {
        {"http://shop.example:8080", "http://shop.example:8080"},
        {" HTTP://Shop.Example:8080/ ", "http://shop.example:8080"},
        {"http://shop.example:80", "http://shop.example"},
        {"https://shop.example:443", "https://shop.example"},
        {"https://shop.example:80", "https://shop.example:80"},
        {"http://192.168.1.20:8080", "http://192.168.1.20:8080"},
        {"http://[::1]:8080", "http://[::1]:8080"},
        {"http://bücher.example", "http://xn--bcher-kva.example"},
        {"http://shop.example/shop", nullptr},
        {"http://shop.example?x=1", nullptr},
        {"http://user@shop.example", nullptr},
        {"ftp://shop.example", nullptr},
        {"file:///tmp/page.html", nullptr},
        {"shop.example:8080", nullptr},
        {"null", nullptr},
        {"*", nullptr},
        {"", nullptr},
    };
    // value_or yields "(none)", so an unexpected refusal shows up plainly in the failure message.
    for (const auto &c : cases) {
        const std::optional<QString> origin = normalizeOrigin(QString::fromUtf8(c.text));
        if (c.origin)
            EXPECT_EQ(origin.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.origin))
                << c.text;
        else
            EXPECT_FALSE(origin) << c.text << " became " << origin->toStdString();
    }
}

TEST(OriginPolicy, AcceptsOnlyAListedOriginHeader)
{
    // The listed origins are given already in normalised form.
    const printservice::OriginPolicy policy(
        {QStringLiteral("http://shop.example:8080"), QStringLiteral("https://shop.example")});
    // Near misses are all refused: another scheme, another port, a missing port, a listed origin
    // as the start of a longer host, "null", an empty value or no header.
    const struct {
        const char *origin;  // null: no Origin header
        bool listed;
    } cases[] = {
        {"http://shop.example:8080", true},
        {"https://shop.example", true},
        {"http://shop.example", false},
        {"https://shop.example:8080", false},
        {"http://shop.example:8081", false},
        {"http://evil.example", false},
        {"http://shop.example:8080.evil.example", false},
        {"null", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto &c : cases) {
        printservice::HttpRequest request;
        // A null case adds no Origin header at all.
        if (c.origin)
            request.headers.emplaceBack("origin", c.origin);
        EXPECT_EQ(policy.listedOrigin(request).has_value(), c.listed)
            << (c.origin ? c.origin : "(none)");
    }
}

}  // namespace
