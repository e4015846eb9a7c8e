#pragma once

#include "printclient/service/http_message.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace printservice {

// "scheme://host[:port]" as browsers send it in the Origin header: http or https, host in
// lower case (international names in their ASCII form), the scheme's default port left out.
// Nothing for anything else, "null" included. A trailing "/" is accepted, any other path is not.
std::optional<QString> normalizeOrigin(QStringView text);

// The origins a shop lists. Requests from any other origin, or without one, are refused.
class OriginPolicy {
public:
    explicit OriginPolicy(QStringList normalizedOrigins);

    // The request's origin when it is listed; nothing otherwise.
    std::optional<QString> listedOrigin(const HttpRequest &request) const;

private:
    QStringList origins_;
};

}  // namespace printservice
