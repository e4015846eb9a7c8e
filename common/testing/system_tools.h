#pragma once

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Tests that drive programs of the system (CUPS, poppler, a browser) find them here. Where one
// is missing the test is skipped on a developer's machine and fails on CI, which must have it.

inline QString findSystemTool(const QStringList &names)
{
    for (const QString &name : names) {
        QString path = QStandardPaths::findExecutable(name);
        if (path.isEmpty())
            path = QStandardPaths::findExecutable(
                name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (!path.isEmpty())
            return path;
    }
    return {};
}

#define REQUIRE_SYSTEM_TOOL(found, what)                                                           \
    if (!(found)) {                                                                                \
        if (qEnvironmentVariableIsSet("CI"))                                                       \
            FAIL() << (what) << " is missing; CI installs it";                                     \
        GTEST_SKIP() << (what) << " is missing";                                                   \
    }
