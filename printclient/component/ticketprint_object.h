#pragma once

#include "printclient/com/dispatch.h"
#include "printclient/com/object_safety.h"
#include "printclient/component/ticketprint58.h"

#include <atomic>

namespace ticketprint {

// One `ticketprint58` object as scripts see it: late-bound calls of Iticketprint58 and the
// object-safety interface, whose operations succeed and change nothing.
class TicketprintObject final : public com::Dispatch, public com::ObjectSafety {
public:
    // A new object holding one reference, for the caller.
    static TicketprintObject *create(SharedPrinter &printer, printclient::MessageBox &messageBox);

    com::Result queryInterface(const com::Guid &iid, void **out) override;
    std::uint32_t addRef() override;
    std::uint32_t release() override;

    com::Result idsOfNames(const QStringList &names, std::vector<com::DispId> *ids) override;
    com::Result invoke(com::DispId id, std::span<const com::Variant> args, com::Variant *result,
                       com::ErrorInfo *error) override;

    com::Result getInterfaceSafetyOptions(const com::Guid &iid, std::uint32_t *supported,
                                          std::uint32_t *enabled) override;
    com::Result setInterfaceSafetyOptions(const com::Guid &iid, std::uint32_t mask,
                                          std::uint32_t enabled) override;

private:
    TicketprintObject(SharedPrinter &printer, printclient::MessageBox &messageBox);
    ~TicketprintObject();

    // Answers the method's error text, empty on success; `result` takes its return value.
    QString call(com::DispId id, const std::vector<com::Variant> &args, com::Variant *result);

    std::atomic<std::uint32_t> references_{1};
    Ticketprint58 methods_;
};

}  // namespace ticketprint
