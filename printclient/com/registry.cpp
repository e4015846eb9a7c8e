/*
 * Stores and looks up the three registration records of a server in one text file, with section
 * names built from a kind prefix and the id, such as "CLSID " plus the braced upper-case class id.
 * Every write goes through update, which takes a lock file beside the registry, rereads and parses
 * the current file, applies one change and writes the whole result back, so concurrent writers
 * keep each other's sections. Lookups read without the lock and treat a missing or unreadable file
 * as empty.
 */
#include "printclient/com/registry.h"

#include "printclient/com/registry_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>
#include <functional>
#include <iterator>

namespace com::registry {

namespace {

constexpr char kDefaultPath[] = "/usr/local/etc/printclient/registry.ini";
// tryLock waits up to ten seconds for another holder of the lock before update gives up.
constexpr int kLockWaitMs = 10000;

QString classSection(const Guid &clsid) { return QStringLiteral("CLSID ") + clsid.toString(); }
QString progIdSection(const QString &progId) { return QStringLiteral("ProgID ") + progId; }
QString typeLibSection(const Guid &libid) { return QStringLiteral("TypeLib ") + libid.toString(); }

// A line break in a value would change the file's structure.
bool fitsOneLine(const QString &value)
{
    return !value.contains(u'\n') && !value.contains(u'\r');
}

// A programmatic id names a section, which a bracket would end early.
bool validProgId(const QString &progId)
{
    // The trimmed comparison matters because parse trims section names, so a padded id such as "X
    // " would be written as "[ProgID X ]", read back as "ProgID X" and never found again.
    return !progId.isEmpty() && fitsOneLine(progId) && !progId.contains(u']')
           && progId.trimmed() == progId;
}

std::optional<QString> readText(const QString &path, QString *why)
{
    QFile file(path);
    // A missing file is not an error: it reads as empty text, so the first write creates the file.
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

RegistryFile load()
{
    // Passing no reason and falling back to empty text makes an unreadable file look like one with
    // no records.
    return RegistryFile::parse(readText(filePath(), nullptr).value_or(QString()));
}

bool update(const std::function<void(RegistryFile &)> &change, QString *why)
{
    const QString path = filePath();
    // The folder must exist before the lock file, which lives beside the registry, can be created.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (why)
            *why = QStringLiteral("%1: cannot create the folder").arg(path);
        return false;
    }
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs)) {
        if (why)
            *why = QStringLiteral("%1: the registry is locked").arg(path);
        return false;
    }
    // The read happens under the lock, so the change applies to the latest file. Here an
    // unreadable file fails the update rather than being replaced by a file holding only this
    // change.
    const std::optional<QString> text = readText(path, why);
    if (!text)
        return false;
    RegistryFile file = RegistryFile::parse(*text);
    change(file);
    QSaveFile out(path);
    // QSaveFile writes a temporary file and commit moves it over the target, so readers see either
    // the old file or the new one. The lock is released when it goes out of scope on return.
    if (!out.open(QIODevice::WriteOnly) || out.write(file.text().toUtf8()) < 0 || !out.commit()) {
        if (why)
            *why = QStringLiteral("%1: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}

}  // namespace

QString filePath()
{
    const QString overridden = qEnvironmentVariable("PRINTCLIENT_REGISTRY");
    return overridden.isEmpty() ? QString::fromLatin1(kDefaultPath) : overridden;
}

bool writeRecords(const ClassRecord &classRecord, const ProgIdRecord &progIdRecord,
                  const TypeLibRecord &typeLibRecord, QString *why)
{
    const QString values[] = {classRecord.name,      classRecord.libraryPath,
                              classRecord.threadingModel, progIdRecord.name,
                              typeLibRecord.name,    typeLibRecord.helpText,
                              typeLibRecord.version, typeLibRecord.libraryPath};
    // Generated guid strings and fixed keys need no check; every free-text value is checked, and a
    // refused value means nothing is written.
    const bool valid = validProgId(classRecord.progId) && validProgId(progIdRecord.progId)
                       && std::all_of(std::begin(values), std::end(values), fitsOneLine);
    if (!valid) {
        if (why)
            *why = QStringLiteral("a registration value does not fit on one line");
        return false;
    }
    return update(
        [&](RegistryFile &file) {
            // replace swaps a whole section, so any key of an earlier record with the same id that
            // this record lacks does not survive.
            file.replace({classSection(classRecord.clsid),
                          {{QStringLiteral("Name"), classRecord.name},
                           {QStringLiteral("Library"), classRecord.libraryPath},
                           {QStringLiteral("ThreadingModel"), classRecord.threadingModel},
                           {QStringLiteral("ProgID"), classRecord.progId},
                           {QStringLiteral("TypeLib"), classRecord.typeLib.toString()}}});
            file.replace({progIdSection(progIdRecord.progId),
                          {{QStringLiteral("Name"), progIdRecord.name},
                           {QStringLiteral("CLSID"), progIdRecord.clsid.toString()}}});
            // Locale 0x0409 is written as "0x0409"; the width 4 is only a minimum, so larger
            // locales keep all their digits.
            file.replace({typeLibSection(typeLibRecord.libid),
                          {{QStringLiteral("Name"), typeLibRecord.name},
                           {QStringLiteral("HelpText"), typeLibRecord.helpText},
                           {QStringLiteral("Version"), typeLibRecord.version},
                           {QStringLiteral("Locale"),
                            QStringLiteral("0x%1").arg(typeLibRecord.locale, 4, 16, QChar(u'0'))},
                           {QStringLiteral("Library"), typeLibRecord.libraryPath}}});
        },
        why);
}

bool removeRecords(const Guid &clsid, const QString &progId, const Guid &libid, QString *why)
{
    return update(
        [&](RegistryFile &file) {
            // remove drops matching sections only, so removing absent records still rewrites the
            // file and succeeds.
            file.remove(classSection(clsid));
            file.remove(progIdSection(progId));
            file.remove(typeLibSection(libid));
        },
        why);
}

std::optional<ClassRecord> findClass(const Guid &clsid)
{
    const RegistryFile file = load();
    const RegistryFile::Section *section = file.find(classSection(clsid));
    if (!section)
        return std::nullopt;
    // A TypeLib value that does not parse yields a default-constructed Guid rather than failing
    // the lookup.
    return ClassRecord{clsid,
                       section->value(QStringLiteral("Name")),
                       section->value(QStringLiteral("Library")),
                       section->value(QStringLiteral("ThreadingModel")),
                       section->value(QStringLiteral("ProgID")),
                       Guid::parse(section->value(QStringLiteral("TypeLib"))).value_or(Guid{})};
}

std::optional<ProgIdRecord> findProgId(const QString &progId)
{
    // An id that writeRecords would refuse cannot name a stored section, so it is answered without
    // reading the file.
    if (!validProgId(progId))
        return std::nullopt;
    const RegistryFile file = load();
    const RegistryFile::Section *section = file.find(progIdSection(progId));
    if (!section)
        return std::nullopt;
    const std::optional<Guid> clsid = Guid::parse(section->value(QStringLiteral("CLSID")));
    // A section without a parseable CLSID counts as no record.
    if (!clsid)
        return std::nullopt;
    return ProgIdRecord{progId, section->value(QStringLiteral("Name")), *clsid};
}

std::optional<TypeLibRecord> findTypeLib(const Guid &libid)
{
    const RegistryFile file = load();
    const RegistryFile::Section *section = file.find(typeLibSection(libid));
    if (!section)
        return std::nullopt;
    bool ok = false;
    // Base 0 accepts the "0x" prefix that writeRecords adds, so "0x0409" reads back as 0x0409;
    // text that does not parse gives locale 0.
    const std::uint32_t locale = section->value(QStringLiteral("Locale")).toUInt(&ok, 0);
    return TypeLibRecord{libid,
                         section->value(QStringLiteral("Name")),
                         section->value(QStringLiteral("HelpText")),
                         section->value(QStringLiteral("Version")),
                         ok ? locale : 0,
                         section->value(QStringLiteral("Library"))};
}

}  // namespace com::registry
