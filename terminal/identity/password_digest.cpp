/*
 * Hashes the password's GBK bytes with MD5 and renders the digest as upper-case hexadecimal.
 */
#include "terminal/identity/password_digest.h"

#include "common/text/gbk.h"

#include <QCryptographicHash>

QString PasswordDigest(QStringView password)
{
    const QByteArray digest = QCryptographicHash::hash(gbk::encode(password), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex()).toUpper();
}
