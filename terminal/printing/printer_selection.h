#pragma once

#include <QString>
#include <QStringList>

// The printer a job uses: the first installed printer named wanted, ignoring case; else the
// system's default matched the same way; else, when no default is set, the first installed
// one. Empty when nothing is installed: the job then goes to the placeholder.
QString SelectPrinter(const QStringList &installed, const QString &wanted,
                      const QString &systemDefault);
