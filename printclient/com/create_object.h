#pragma once

#include "printclient/com/dispatch.h"

#include <QString>

namespace com {

// Creates an object the way a page script's host does: programmatic id → class id → the
// registered library, loaded and kept loaded, then its class object and a new instance asked
// for the dispatch interface. Null, with the reason in *why, when any step fails.
Ref<Dispatch> createObject(const QString &progId, QString *why);

}  // namespace com
