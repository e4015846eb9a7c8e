#pragma once

#include "pagecast/data/connection_target.h"
#include "pagecast/data/dataset.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace pagecast {

// The one database connection of a run, opened on first use and closed with the object.
// Failures raise ReportError("EDatabaseError").
class StoreConnection {
public:
    explicit StoreConnection(ConnectionTarget target);
    ~StoreConnection();
    StoreConnection(const StoreConnection &) = delete;
    StoreConnection &operator=(const StoreConnection &) = delete;

    // Reads the whole result; refuses with "EOutOfMemory" once its rows would hold more than
    // `allowedBytes`.
    Dataset run(const QString &dataSetName, const QString &sql,
                const std::vector<std::pair<QString, Value>> &parameters, std::int64_t allowedBytes);

private:
    void open();

    ConnectionTarget target_;
    QString connectionName_;
    bool opened_ = false;
};

// The ":name" placeholders of a statement, outside quoted text, first occurrence each.
QStringList sqlParameterNames(const QString &sql);

}  // namespace pagecast
