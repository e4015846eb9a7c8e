#pragma once

#include <QString>

// Builds the installer's resource content from a component library file.
namespace printsetup {

inline const QString kLibraryFileName = QStringLiteral("Ticketprint.dll");
inline const QString kPackFileName = QStringLiteral("comp.dll");

// Packs the library at `input` into `output`, replacing it. Answers the reason it could not,
// empty on success.
QString packFile(const QString &input, const QString &output);

// The packaging command: "Ticketprint.dll" in `folder` becomes "comp.dll" beside it.
QString packBeside(const QString &folder);

}  // namespace printsetup
