#pragma once

#include <QString>
#include <QStringView>

// MD5 of the password's GBK bytes as 32 upper-case hexadecimal digits, as login.user_pwd holds it.
QString PasswordDigest(QStringView password);
