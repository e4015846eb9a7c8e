/*
 * Wraps one Ticketprint58 in a reference-counted dispatch object. invoke first has the member
 * table check and convert the arguments. call then sends them to the matching method, and any
 * error text becomes an exception result with the ProgId as its source. Creation and destruction
 * are reported to the server module, whose count of live objects decides whether the library may
 * unload.
 */
#include "printclient/component/ticketprint_object.h"

#include "printclient/component/identity.h"
#include "printclient/component/server_module.h"
#include "printclient/component/ticketprint_members.h"

#include <exception>

namespace ticketprint {

namespace {

int longAt(const std::vector<com::Variant> &args, std::size_t index)
{
    // The member table has already converted this argument to a Long. A wrong alternative would
    // throw std::bad_variant_access, which invoke catches as a std::exception.
    return std::get<std::int32_t>(args[index]);
}

const QString &textAt(const std::vector<com::Variant> &args, std::size_t index)
{
    // The reference points into args, so it is only valid while that vector lives.
    return std::get<QString>(args[index]);
}

}  // namespace

TicketprintObject *TicketprintObject::create(SharedPrinter &printer,
                                             printclient::MessageBox &messageBox)
{
    return new TicketprintObject(printer, messageBox);
}

TicketprintObject::TicketprintObject(SharedPrinter &printer, printclient::MessageBox &messageBox)
    : methods_(printer, messageBox)
{
    // Counted so that canUnloadNow refuses while any object is alive.
    module::objectCreated();
}

TicketprintObject::~TicketprintObject()
{
    module::objectDestroyed();
}

com::Result TicketprintObject::queryInterface(const com::Guid &iid, void **out)
{
    // A null output pointer is refused before anything else.
    if (!out)
        return com::kPointer;
    // The dual interface answers through its dispatch half.
    if (iid == com::kIidUnknown || iid == com::kIidDispatch || iid == kIid)
        *out = static_cast<com::Dispatch *>(this);
    else if (iid == com::kIidObjectSafety)
        *out = static_cast<com::ObjectSafety *>(this);
    else {
        *out = nullptr;
        return com::kNoInterface;
    }
    // Each interface handed out carries its own reference, which the caller must release.
    addRef();
    return com::kOk;
}

std::uint32_t TicketprintObject::addRef()
{
    return ++references_;
}

std::uint32_t TicketprintObject::release()
{
    const std::uint32_t left = --references_;
    // The last release deletes the object, which also aborts any job it still owns. Nothing may
    // use this afterwards.
    if (left == 0)
        delete this;
    return left;
}

com::Result TicketprintObject::idsOfNames(const QStringList &names, std::vector<com::DispId> *ids)
{
    return ticketprintMembers().idsOfNames(names, ids);
}

com::Result TicketprintObject::invoke(com::DispId id, std::span<const com::Variant> args,
                                      com::Variant *result, com::ErrorInfo *error)
{
    std::vector<com::Variant> converted;
    // Unknown ids, wrong counts and unconvertible values are returned here, and result and error
    // are left untouched.
    const com::Result checked = ticketprintMembers().convert(id, args, &converted);
    if (!com::succeeded(checked))
        return checked;
    com::Variant answer;
    QString failure;
    // Nothing may be thrown across the component's boundary into its host.
    try {
        failure = call(id, converted, &answer);
    } catch (const std::exception &exception) {
        failure = QString::fromLocal8Bit(exception.what());
    }
    // Any non-empty text from a method is a failure. error is filled only when the caller supplies
    // it.
    if (!failure.isEmpty()) {
        if (error)
            *error = {QString::fromLatin1(kProgId), failure};
        return com::kException;
    }
    // The answer is handed over only on success.
    if (result)
        *result = std::move(answer);
    return com::kOk;
}

QString TicketprintObject::call(com::DispId id, const std::vector<com::Variant> &a,
                                com::Variant *result)
{
    switch (id) {
    case kLinewrite:
        return methods_.linewrite(textAt(a, 0));
    case kSetuppage:
        return methods_.setuppage(longAt(a, 0), longAt(a, 1));
    case kStartprint:
        return methods_.startprint();
    case kNewpage:
        return methods_.newpage();
    case kEndprint:
        return methods_.endprint();
    case kLt:
        return methods_.lt(longAt(a, 0), longAt(a, 1), longAt(a, 2), longAt(a, 3), longAt(a, 4),
                           longAt(a, 5));
    case kInitprinter: {
        // initprinter writes Param1 only on success. Starting it at 0 makes the answer 0 either
        // way.
        int param1 = 0;
        QString failure = methods_.initprinter(std::get<bool>(a[0]), longAt(a, 1), longAt(a, 2),
                                               longAt(a, 3), &param1);
        *result = std::int32_t(param1);
        return failure;
    }
    case kSetfont:
        return methods_.setfont(textAt(a, 0), longAt(a, 1), longAt(a, 2), longAt(a, 3));
    case kWr:
        return methods_.wr(longAt(a, 0), longAt(a, 1), textAt(a, 2));
    case kWw:
        return methods_.ww(longAt(a, 0), longAt(a, 1), longAt(a, 2), longAt(a, 3), textAt(a, 4),
                           longAt(a, 5), longAt(a, 6));
    case kTa:
        return methods_.ta(longAt(a, 0), longAt(a, 1), longAt(a, 2), longAt(a, 3), longAt(a, 4),
                           longAt(a, 5));
    case kGr:
        return methods_.gr(longAt(a, 0), longAt(a, 1), longAt(a, 2), longAt(a, 3), longAt(a, 4),
                           longAt(a, 5), textAt(a, 6), longAt(a, 7), longAt(a, 8));
    case kDg:
        return methods_.dg(textAt(a, 0), longAt(a, 1), longAt(a, 2), longAt(a, 3));
    }
    // Reached only for an id with no case. convert has already rejected ids that are not in the
    // table.
    return {};
}

// Accepts any interface and leaves both outputs as the caller set them.
com::Result TicketprintObject::getInterfaceSafetyOptions(const com::Guid &, std::uint32_t *,
                                                         std::uint32_t *)
{
    return com::kOk;
}

// Accepts any options and records none of them.
com::Result TicketprintObject::setInterfaceSafetyOptions(const com::Guid &, std::uint32_t,
                                                         std::uint32_t)
{
    return com::kOk;
}

}  // namespace ticketprint
