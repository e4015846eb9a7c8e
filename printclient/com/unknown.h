#pragma once

#include "printclient/com/guid.h"
#include "printclient/com/result.h"

#include <cstdint>
#include <utility>

namespace com {

// The root of every interface: reference counting and asking for another interface.
// queryInterface hands out an added reference, or sets *out to null and answers kNoInterface.
class Unknown {
public:
    virtual Result queryInterface(const Guid &iid, void **out) = 0;
    virtual std::uint32_t addRef() = 0;
    virtual std::uint32_t release() = 0;

protected:
    ~Unknown() = default;
};

// Owns one reference: released on destruction, added on copy.
template <class T>
class Ref {
public:
    Ref() = default;
    // Takes over a reference the caller already holds.
    static Ref adopt(T *pointer)
    {
        Ref ref;
        ref.pointer_ = pointer;
        return ref;
    }
    Ref(const Ref &other) : pointer_(other.pointer_)
    {
        if (pointer_)
            pointer_->addRef();
    }
    Ref(Ref &&other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    Ref &operator=(Ref other) noexcept
    {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~Ref() { reset(); }

    void reset()
    {
        if (T *old = std::exchange(pointer_, nullptr))
            old->release();
    }
    // For out parameters: drops the current reference and lends the slot.
    void **put()
    {
        reset();
        return reinterpret_cast<void **>(&pointer_);
    }

    T *get() const { return pointer_; }
    T *operator->() const { return pointer_; }
    T &operator*() const { return *pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    T *pointer_ = nullptr;
};

}  // namespace com
