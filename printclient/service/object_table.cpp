/*
 * Keeps the pages' component objects in a hash keyed by random id. Each entry holds the origin
 * that created it and its last use time, taken from the injected clock. Lookup and release check
 * the origin, so an id belonging to another origin behaves like a missing one. create() sweeps
 * idle entries first, so they stop counting against the limit.
 */
#include "printclient/service/object_table.h"

#include <QRandomGenerator>

#include <array>

namespace printservice {

namespace {

// Unguessable, so that one page cannot reach another page's object by counting.
QString newId()
{
    // Four 32-bit words give 128 bits, written as 32 hex digits.
    std::array<quint32, 4> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words.data()), sizeof(words)).toHex());
}

}  // namespace

ObjectTable::ObjectTable(Creator creator, Limits limits, Clock clock)
    : creator_(std::move(creator))
    , limits_(limits)
    , clock_(std::move(clock))
{
}

QString ObjectTable::create(const QString &origin, QString *why)
{
    // Sweeping first lets idle objects give up their places before the limit is checked.
    endIdle();
    if (objects_.size() >= limits_.maxObjects) {
        *why = QStringLiteral("The print service already holds its %1 objects; close a page that "
                              "prints and try again")
                   .arg(limits_.maxObjects);
        return {};
    }
    // The creator fills why when it returns a null reference.
    com::Ref<com::Dispatch> object = creator_(why);
    if (!object)
        return {};
    const QString id = newId();
    objects_.insert(id, Entry{std::move(object), origin, clock_()});
    return id;
}

com::Ref<com::Dispatch> ObjectTable::find(const QString &id, const QString &origin)
{
    const auto entry = objects_.find(id);
    if (entry == objects_.end() || entry->origin != origin)
        return {};
    // Refreshing lastUse here is what keeps an object that is in use from being swept.
    entry->lastUse = clock_();
    return entry->object;
}

bool ObjectTable::release(const QString &id, const QString &origin)
{
    const auto entry = objects_.constFind(id);
    if (entry == objects_.cend() || entry->origin != origin)
        return false;
    objects_.erase(entry);
    return true;
}

void ObjectTable::endIdle()
{
    const auto now = clock_();
    // The test is >=, so with the default five minutes an entry last used exactly five minutes ago
    // is removed.
    objects_.removeIf(
        [&](const auto &entry) { return now - entry.value().lastUse >= limits_.idleTimeout; });
}

}  // namespace printservice
