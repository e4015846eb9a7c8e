#pragma once

#include <QString>

namespace printsetup {

enum class Registration {
    Registered,   // the library's DllRegisterServer answered success
    Refused,      // it answered anything else
    NoEntry,      // the library has no DllRegisterServer
    NotLoadable,  // the file does not load as a library
};

// Loads the library, lets it register itself and unloads it again.
Registration registerServer(const QString &libraryPath);

}  // namespace printsetup
