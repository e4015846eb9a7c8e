#pragma once

#include <QByteArrayView>
#include <QString>

namespace printsetup {

// Puts `bytes` at `path`, replacing any file there. The bytes go to a temporary file in the same
// folder that is then renamed over the old one: a browser host that has the old library mapped
// keeps its copy whole (overwritten in place, the host would crash on its next page fault).
// Answers the system's message when the file cannot be written, and leaves nothing behind then.
QString replaceFile(const QString &path, QByteArrayView bytes);

}  // namespace printsetup
