#pragma once

#include "printclient/com/result.h"

#include <QString>

// The component's records in the class registry: class, programmatic id and type library.
namespace ticketprint {

com::Result registerServer(const QString &libraryPath);
com::Result unregisterServer();

}  // namespace ticketprint
