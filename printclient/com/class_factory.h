#pragma once

#include "printclient/com/unknown.h"

namespace com {

class ClassFactory : public Unknown {
public:
    // `outer` must be null: our objects do not aggregate (kNoAggregation).
    virtual Result createInstance(Unknown *outer, const Guid &iid, void **out) = 0;
    // A locked server stays loaded without any live object.
    virtual Result lockServer(bool lock) = 0;

protected:
    ~ClassFactory() = default;
};

}  // namespace com
