#pragma once

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// The real-device tests need programs of the system. Where one is missing they are skipped on
// a developer's machine and fail on CI, which must have them.

inline QString findTool(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(name,
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

#define REQUIRE_TOOL(found, what)                                                                  \
    if (!(found)) {                                                                                \
        if (qEnvironmentVariableIsSet("CI"))                                                       \
            FAIL() << (what) << " is missing; CI installs it";                                     \
        GTEST_SKIP() << (what) << " is missing";                                                   \
    }
