/*
 * Writes and removes the component's class, programmatic id and type library records through the
 * registry helpers. A false answer from a helper becomes kFail, and the helper's reason is printed
 * to stderr first.
 */
#include "printclient/component/registration.h"

#include "printclient/com/registry.h"
#include "printclient/component/identity.h"

#include <cstdio>

namespace ticketprint {

namespace {

com::Result failed(const QString &why)
{
    // The entry points answer only a code; the reason goes to the installer's console.
    std::fprintf(stderr, "Ticketprint: %s\n", why.toLocal8Bit().constData());
    return com::kFail;
}

}  // namespace

com::Result registerServer(const QString &libraryPath)
{
    // Refuses before any record is written when the library's own path is unknown.
    if (libraryPath.isEmpty())
        return failed(QStringLiteral("the library cannot find its own path"));
    const QString progId = QString::fromLatin1(kProgId);
    const QString className = QString::fromLatin1(kClassHelp);
    QString why;
    // The three records refer to one another through kClsid, progId and kLibid, and the class and
    // type library records both point at the same libraryPath.
    const bool written = com::registry::writeRecords(
        {kClsid, className, libraryPath, QString::fromLatin1(com::registry::kApartment), progId, kLibid},
        {progId, className, kClsid},
        {kLibid, QString::fromLatin1(kTypeLibName), QString::fromLatin1(kTypeLibHelp),
         QString::fromLatin1(kTypeLibVersion), kTypeLibLocale, libraryPath},
        &why);
    return written ? com::kOk : failed(why);
}

com::Result unregisterServer()
{
    QString why;
    // Removal is keyed by the same class id, programmatic id and library id that registration
    // wrote.
    return com::registry::removeRecords(kClsid, QString::fromLatin1(kProgId), kLibid, &why)
               ? com::kOk
               : failed(why);
}

}  // namespace ticketprint
