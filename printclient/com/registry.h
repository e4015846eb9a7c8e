#pragma once

#include "printclient/com/guid.h"

#include <QString>

#include <cstdint>
#include <optional>

// The class registrations of our component layer: one INI-like file holding a class record
// (id → library, threading model, programmatic id, type library), a programmatic-id record
// (name → class id) and a type-library record per registered server. Other sections in the file
// are kept as they are. Updates hold a lock file beside it and replace the file whole.
namespace com::registry {

inline constexpr char kApartment[] = "Apartment";

struct ClassRecord {
    Guid clsid;
    QString name;
    QString libraryPath;
    QString threadingModel;
    QString progId;
    Guid typeLib;
};

struct ProgIdRecord {
    QString progId;
    QString name;
    Guid clsid;
};

struct TypeLibRecord {
    Guid libid;
    QString name;
    QString helpText;
    QString version;      // "major.minor"
    std::uint32_t locale = 0;
    QString libraryPath;
};

// PRINTCLIENT_REGISTRY, else /usr/local/etc/printclient/registry.ini.
QString filePath();

// Writes the three records of one server in one update, replacing earlier ones of the same ids.
bool writeRecords(const ClassRecord &classRecord, const ProgIdRecord &progIdRecord,
                  const TypeLibRecord &typeLibRecord, QString *why);
// Removes them; records that are not there are no error.
bool removeRecords(const Guid &clsid, const QString &progId, const Guid &libid, QString *why);

// Programmatic ids are matched ignoring case.
std::optional<ClassRecord> findClass(const Guid &clsid);
std::optional<ProgIdRecord> findProgId(const QString &progId);
std::optional<TypeLibRecord> findTypeLib(const Guid &libid);

}  // namespace com::registry
