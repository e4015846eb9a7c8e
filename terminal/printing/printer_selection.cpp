/*
 * Picks the printer name a job uses from the installed list: the wanted name first, then the
 * system default, then the first installed one, each matched ignoring case and returned as the
 * list spells it.
 */
#include "terminal/printing/printer_selection.h"

namespace {

QString findIgnoringCase(const QStringList &installed, const QString &name)
{
    for (const QString &printer : installed)
        if (printer.compare(name, Qt::CaseInsensitive) == 0)
            return printer;
    return {};
}

}  // namespace

QString SelectPrinter(const QStringList &installed, const QString &wanted,
                      const QString &systemDefault)
{
    if (installed.isEmpty())
        return {};
    if (const QString named = findIgnoringCase(installed, wanted); !named.isEmpty())
        return named;
    if (const QString fallback = findIgnoringCase(installed, systemDefault); !fallback.isEmpty())
        return fallback;
    // Reached whenever neither name matches an installed printer, including when either name is
    // empty.
    return installed.front();
}
