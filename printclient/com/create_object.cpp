/*
 * Creates an object for a programmatic id. The id is looked up in the registry to a class record
 * and its library. The library is loaded with dlopen and its exported class-object function is
 * called for a ClassFactory. The factory then creates an instance asked for Dispatch. Every
 * failing step goes through fail, which returns a null Ref and sets the reason when the caller
 * asked for it.
 */
#include "printclient/com/create_object.h"

#include "printclient/com/class_factory.h"
#include "printclient/com/object_safety.h"
#include "printclient/com/registry.h"
#include "printclient/com/server_entry.h"

#include <dlfcn.h>

namespace com {

namespace {

// why may be null when the caller wants no reason.
Ref<Dispatch> fail(QString *why, const QString &reason)
{
    if (why)
        *why = reason;
    return {};
}

QString hex(Result result)
{
    // The result is printed as its 32-bit pattern in eight lowercase hex digits.
    return QStringLiteral("0x%1").arg(static_cast<std::uint32_t>(result), 8, 16, QChar(u'0'));
}

}  // namespace

Ref<Dispatch> createObject(const QString &progId, QString *why)
{
    const std::optional<registry::ProgIdRecord> progIdRecord = registry::findProgId(progId);
    if (!progIdRecord)
        return fail(why, QStringLiteral("%1 is not registered").arg(progId));
    const std::optional<registry::ClassRecord> classRecord =
        registry::findClass(progIdRecord->clsid);
    // A class with an empty library path counts as not registered.
    if (!classRecord || classRecord->libraryPath.isEmpty())
        return fail(why, QStringLiteral("class %1 of %2 is not registered")
                             .arg(progIdRecord->clsid.toString(), progId));

    // Never closed: objects and their code must outlive any one creation.
    void *library = dlopen(classRecord->libraryPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW makes unresolved symbols fail here, with dlerror's text, rather than at a later
    // call.
    if (!library)
        return fail(why, QString::fromLocal8Bit(dlerror()));
    const auto getClassObject =
        reinterpret_cast<GetClassObjectFunction>(dlsym(library, kGetClassObjectName));
    if (!getClassObject)
        return fail(why, QStringLiteral("%1 has no %2")
                             .arg(classRecord->libraryPath, QLatin1String(kGetClassObjectName)));

    Ref<ClassFactory> factory;
    Result result = getClassObject(&progIdRecord->clsid, &kIidClassFactory, factory.put());
    // A success code with a null factory is still a failure.
    if (!succeeded(result) || !factory)
        return fail(why, QStringLiteral("no class object for %1 (%2)").arg(progId, hex(result)));
    Ref<Dispatch> object;
    // Outer is null because aggregation is not supported.
    result = factory->createInstance(nullptr, kIidDispatch, object.put());
    if (!succeeded(result) || !object)
        return fail(why, QStringLiteral("%1 could not be created (%2)").arg(progId, hex(result)));
    return object;
}

}  // namespace com
