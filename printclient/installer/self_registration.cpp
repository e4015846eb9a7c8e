/*
 * Loads a library with dlopen, looks up its registration entry and calls it. The LoadedLibrary
 * guard unloads the library on every return, including the early ones.
 */
#include "printclient/installer/self_registration.h"

#include "printclient/com/server_entry.h"

#include <QFile>

#include <dlfcn.h>

namespace printsetup {

namespace {

class LoadedLibrary {
public:
    // RTLD_NOW resolves all symbols at load, so a library with unresolved references counts as not
    // loadable instead of failing during the call.
    explicit LoadedLibrary(const QString &path)
        : handle_(::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
    {
    }
    ~LoadedLibrary()
    {
        if (handle_)
            ::dlclose(handle_);
    }
    LoadedLibrary(const LoadedLibrary &) = delete;
    LoadedLibrary &operator=(const LoadedLibrary &) = delete;

    bool loaded() const { return handle_ != nullptr; }
    void *symbol(const char *name) const { return ::dlsym(handle_, name); }

private:
    void *handle_;
};

}  // namespace

Registration registerServer(const QString &libraryPath)
{
    const LoadedLibrary library(libraryPath);
    if (!library.loaded())
        return Registration::NotLoadable;
    const auto entry =
        reinterpret_cast<com::RegisterServerFunction>(library.symbol(com::kRegisterServerName));
    if (!entry)
        return Registration::NoEntry;
    return entry() == com::kOk ? Registration::Registered : Registration::Refused;
}

}  // namespace printsetup
