#pragma once

#include "terminal/session/prompter.h"

#include <QString>

// What became of a printout. Printing never throws into its caller: a port, file or printer
// that fails answers a failure carrying a message ready to show, and whatever the caller has
// already committed stands. The caller decides whether and where to show it.
class [[nodiscard]] PrintOutcome {
public:
    static PrintOutcome done() { return PrintOutcome(true, {}); }
    static PrintOutcome failed(const QString &reason)
    {
        return PrintOutcome(false, QStringLiteral("打印失败：") + reason);
    }

    bool ok() const { return ok_; }
    const QString &message() const { return message_; }

private:
    PrintOutcome(bool ok, QString message) : ok_(ok), message_(std::move(message)) {}
    bool ok_;
    QString message_;
};

// Shows the failure's message as a plain message; a printout that went out shows nothing.
inline void showPrintFailure(Prompter &prompter, const PrintOutcome &outcome)
{
    if (!outcome.ok())
        prompter.show(outcome.message());
}
