#pragma once

#include "printclient/common/message_box.h"

#include <vector>

namespace printclient::testing {

// Remembers every box instead of showing it.
class RecordingMessageBox final : public MessageBox {
public:
    struct Shown {
        QString text;
        QString caption;
        friend bool operator==(const Shown &, const Shown &) = default;
    };

    void show(const QString &text, const QString &caption) override
    {
        shown.push_back({text, caption});
    }

    std::vector<Shown> shown;
};

}  // namespace printclient::testing
