#pragma once

#include "printclient/com/dispatch.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>

namespace printservice {

// The component objects the pages hold, each known by a random id and bound to the origin of
// the page that made it. The table is bounded; an object no page has used for the idle timeout
// is ended, so a page that went away without a word frees its place.
class ObjectTable {
public:
    using Creator = std::function<com::Ref<com::Dispatch>(QString *why)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Limits {
        int maxObjects = 16;
        std::chrono::milliseconds idleTimeout{std::chrono::minutes(5)};
    };

    ObjectTable(Creator creator, Limits limits, Clock clock = &std::chrono::steady_clock::now);

    // A new object for a page of `origin`: its id, or an empty text with the reason.
    QString create(const QString &origin, QString *why);
    // The object when `origin` made it; null otherwise. Counts as a use.
    com::Ref<com::Dispatch> find(const QString &id, const QString &origin);
    // Ends the object; false when `origin` holds no object of that id.
    bool release(const QString &id, const QString &origin);
    // Ends every object unused for the idle timeout.
    void endIdle();

    qsizetype size() const { return objects_.size(); }

private:
    struct Entry {
        com::Ref<com::Dispatch> object;
        QString origin;
        std::chrono::steady_clock::time_point lastUse;
    };

    Creator creator_;
    Limits limits_;
    Clock clock_;
    QHash<QString, Entry> objects_;
};

}  // namespace printservice
