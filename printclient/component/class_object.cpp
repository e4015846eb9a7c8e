/*
 * Class factory for the component. create hands out a factory already holding one reference, and
 * queryInterface answers only the unknown and class-factory interfaces. createInstance builds a
 * TicketprintObject on the process's printer with the desktop message box. Construction and
 * destruction are reported to the module's object count, and lockServer is passed straight to the
 * module.
 */
#include "printclient/component/class_object.h"

#include "printclient/common/message_box.h"
#include "printclient/com/object_safety.h"
#include "printclient/component/server_module.h"
#include "printclient/component/shared_printer.h"
#include "printclient/component/ticketprint_object.h"

namespace ticketprint {

ClassObject *ClassObject::create()
{
    return new ClassObject();
}

ClassObject::ClassObject()
{
    module::objectCreated();
}

ClassObject::~ClassObject()
{
    module::objectDestroyed();
}

com::Result ClassObject::queryInterface(const com::Guid &iid, void **out)
{
    if (!out)
        return com::kPointer;
    if (iid != com::kIidUnknown && iid != com::kIidClassFactory) {
        *out = nullptr;
        return com::kNoInterface;
    }
    *out = static_cast<com::ClassFactory *>(this);
    // The pointer handed out carries its own reference, which the caller must release.
    addRef();
    return com::kOk;
}

std::uint32_t ClassObject::addRef()
{
    return ++references_;
}

std::uint32_t ClassObject::release()
{
    const std::uint32_t left = --references_;
    // `left` comes from the decrement itself, so no member is read after the object is deleted.
    if (left == 0)
        delete this;
    return left;
}

com::Result ClassObject::createInstance(com::Unknown *outer, const com::Guid &iid, void **out)
{
    if (!out)
        return com::kPointer;
    *out = nullptr;
    // Aggregation is refused; `out` was cleared above, so the caller sees null.
    if (outer)
        return com::kNoAggregation;
    TicketprintObject *object =
        TicketprintObject::create(processPrinter(), printclient::desktopMessageBox());
    const com::Result result = object->queryInterface(iid, out);
    // Drops the local reference; the caller keeps only what queryInterface handed out.
    object->release();
    return result;
}

com::Result ClassObject::lockServer(bool lock)
{
    module::lockServer(lock);
    return com::kOk;
}

}  // namespace ticketprint
