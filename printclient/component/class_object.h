#pragma once

#include "printclient/com/class_factory.h"

#include <atomic>

namespace ticketprint {

// Makes a new `ticketprint58` object on the process's printer for every request.
class ClassObject final : public com::ClassFactory {
public:
    // A new class object holding one reference, for the caller.
    static ClassObject *create();

    com::Result queryInterface(const com::Guid &iid, void **out) override;
    std::uint32_t addRef() override;
    std::uint32_t release() override;
    com::Result createInstance(com::Unknown *outer, const com::Guid &iid, void **out) override;
    com::Result lockServer(bool lock) override;

private:
    ClassObject();
    ~ClassObject();

    std::atomic<std::uint32_t> references_{1};
};

}  // namespace ticketprint
