#pragma once

#include "terminal/sale/sale_entry.h"
#include "terminal/sale/testing/scripted_choices.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/testing/scripted_prompter.h"

// A working sale whose pickers, member window and questions choose nothing: for tests that
// need only its numbers and lines.
struct QuietSaleEntry {
    QuietSaleEntry(Tdm &dm, const QString &programFolder, const Clock &localClock,
                   SaleWindow &window)
        : sale(programFolder, window,
               SaleEntryServices{dm, context, prompter, localClock, itemPicker, partnerPicker,
                                 memberWindow})
    {
    }

    TerminalContext context;
    ScriptedPrompter prompter;
    ScriptedItemPicker itemPicker;
    ScriptedPartnerPicker partnerPicker;
    ScriptedMemberWindow memberWindow;
    SaleEntry sale;
};
