/*
 * A component object for tests. makeFake wraps a new FakeDispatch, whose one starting reference
 * the Ref adopts, and the object deletes itself when release brings the count to zero. The static
 * `living` count rises in the constructor and falls in the destructor, so a test can check that
 * every object it made was ended.
 */
#pragma once

#include "printclient/com/dispatch.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

// A component object of the test's own: counts the living ones, answers a few names, and
// hands each call to `onInvoke`.
class FakeDispatch final : public com::Dispatch {
public:
    struct Call {
        com::DispId id;
        std::vector<com::Variant> args;
    };
    using OnInvoke = std::function<com::Result(const Call &, com::Variant *, com::ErrorInfo *)>;

    // Shared by all FakeDispatch objects in the process; tests expect it back at 0 once theirs are
    // gone.
    static inline int living = 0;

    explicit FakeDispatch(OnInvoke onInvoke = {})
        : onInvoke_(std::move(onInvoke))
    {
        ++living;
    }

    com::Result queryInterface(const com::Guid &, void **out) override
    {
        *out = nullptr;
        return com::kNoInterface;
    }
    std::uint32_t addRef() override { return ++references_; }
    std::uint32_t release() override
    {
        const std::uint32_t left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    com::Result idsOfNames(const QStringList &names, std::vector<com::DispId> *ids) override
    {
        static const QHash<QString, com::DispId> known{{QStringLiteral("initprinter"), 217},
                                                       {QStringLiteral("wr"), 219},
                                                       {QStringLiteral("dg"), 223}};
        // Only the first name is looked up, ignoring case, so "WR" gives 219; every other slot is
        // kUnknownDispId.
        const com::DispId id = known.value(names.value(0).toLower(), com::kUnknownDispId);
        ids->assign(names.size(), com::kUnknownDispId);
        ids->front() = id;
        return id == com::kUnknownDispId ? com::kUnknownName : com::kOk;
    }

    com::Result invoke(com::DispId id, std::span<const com::Variant> args, com::Variant *result,
                       com::ErrorInfo *error) override
    {
        // The call is recorded before the handler runs, so `calls` also lists calls that fail;
        // with no handler the call succeeds and leaves `result` untouched.
        const Call call{id, {args.begin(), args.end()}};
        calls.push_back(call);
        return onInvoke_ ? onInvoke_(call, result, error) : com::kOk;
    }

    std::vector<Call> calls;

private:
    // Private, so an object can only end through release.
    ~FakeDispatch() { --living; }

    OnInvoke onInvoke_;
    // Starts at 1: adopt takes over this reference without an addRef.
    std::uint32_t references_ = 1;
};

inline com::Ref<com::Dispatch> makeFake(FakeDispatch::OnInvoke onInvoke = {})
{
    return com::Ref<com::Dispatch>::adopt(new FakeDispatch(std::move(onInvoke)));
}
