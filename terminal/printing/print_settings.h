#pragma once

#include "terminal/session/terminal_context.h"

#include <QString>

// The printing settings of Link.ini as the start-up sequence left them in the context, and
// the folder where "outputp.txt" lives.
struct PrintSettings {
    QString Printport;
    QString isusb;
    QString Printername;
    QString programFolder;

    static PrintSettings of(const TerminalContext &context, const QString &programFolder)
    {
        return {context.Printport, context.isusb, context.Printername, programFolder};
    }
};

// isusb is compared exactly: "0" raw text, "1" printer, anything else prints nothing.
enum class OutputMode { RawText, Printer, Nothing };

inline OutputMode outputModeOf(const PrintSettings &settings)
{
    if (settings.isusb == QLatin1String("0"))
        return OutputMode::RawText;
    if (settings.isusb == QLatin1String("1"))
        return OutputMode::Printer;
    return OutputMode::Nothing;
}
