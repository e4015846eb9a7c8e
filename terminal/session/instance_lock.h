#pragma once

#include <QLockFile>
#include <QString>

// One running till per program folder: two copies started on one folder would both open a
// shift on the one terminal row. Held for the life of the object; a copy killed without
// closing leaves no lock that blocks the next start.
class InstanceLock {
public:
    explicit InstanceLock(const QString &programFolder);
    bool held() const { return held_; }

private:
    QLockFile file_;
    bool held_ = false;
};

inline const QString kAlreadyRunningMessage =
    QStringLiteral("收银程序已经在运行，请不要重复启动。");
