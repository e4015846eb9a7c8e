#pragma once

#include <QString>
#include <QStringList>

// Runs the real console as a child and reads what the operating system counted for it.
namespace pagecast::testing {

struct ChildRun {
    QStringList lines;      // standard output, without the watchdog's start line
    int exitCode = -1;      // -1 when a signal ended it
    long peakKibibytes = 0; // the child's peak resident memory
};

ChildRun runChild(const QString &program, const QStringList &arguments);

}  // namespace pagecast::testing
