#pragma once

#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"

#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

// An embedded store in a temporary program folder, opened as the till opens it, holding a
// small shop for store "001": active, stopped and other-store items with and without cases,
// and five trading partners. The application object widgets need is created with it.
class PickerStore {
public:
    PickerStore();

    Tdm &dm() { return *dm_; }
    void exec(const QString &sql, const QVariantList &values = {});

    TerminalContext context;

private:
    void seed();

    QTemporaryDir dir_;
    SettableClock serverClock_;
    std::unique_ptr<Tdm> dm_;
};
