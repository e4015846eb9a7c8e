#pragma once

#include "printclient/common/testing/recording_message_box.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>

#include <vector>

// The one application object of the test binary, never destroyed: at exit Qt's own globals may
// already be gone.
inline void ensureTestApplication()
{
    static int argc = 1;
    static char name[] = "printsetup-tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
}

using RecordingBox = printclient::testing::RecordingMessageBox;
using ShownBox = RecordingBox::Shown;

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const QString &value)
        : name_(name), hadValue_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value.toLocal8Bit());
    }
    ~ScopedVariable()
    {
        if (hadValue_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    const char *name_;
    bool hadValue_;
    QByteArray old_;
};

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
