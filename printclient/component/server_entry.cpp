/*
 * Exports the in-process server entry points. DllGetClassObject hands out a class object for the
 * component's class id only. DllCanUnloadNow asks the module counters. The register pair writes or
 * removes the records, using the library's absolute path as found through dladdr.
 */
#include "printclient/com/server_entry.h"

#include "printclient/com/class_factory.h"
#include "printclient/component/class_object.h"
#include "printclient/component/identity.h"
#include "printclient/component/registration.h"
#include "printclient/component/server_module.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace {

// Where this library was loaded from, absolute, as the registry must record it.
QString ownLibraryPath()
{
    Dl_info info{};
    // dladdr finds the shared object that holds DllRegisterServer's address, which is this
    // library. A zero answer or a null name yields an empty path, which registerServer turns into
    // a failure.
    if (dladdr(reinterpret_cast<const void *>(&DllRegisterServer), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

}  // namespace

extern "C" {

com::Result DllGetClassObject(const com::Guid *clsid, const com::Guid *iid, void **out)
{
    if (!out || !clsid || !iid)
        return com::kPointer;
    *out = nullptr;
    // Any other class id gets kClassNotAvailable, with *out already cleared.
    if (*clsid != ticketprint::kClsid)
        return com::kClassNotAvailable;
    ticketprint::ClassObject *factory = ticketprint::ClassObject::create();
    const com::Result result = factory->queryInterface(*iid, out);
    // The reference taken at creation is dropped here, whether or not queryInterface handed one
    // out to the caller.
    factory->release();
    return result;
}

com::Result DllCanUnloadNow()
{
    return ticketprint::module::canUnload() ? com::kOk : com::kFalse;
}

com::Result DllRegisterServer()
{
    return ticketprint::registerServer(ownLibraryPath());
}

com::Result DllUnregisterServer()
{
    return ticketprint::unregisterServer();
}

}
