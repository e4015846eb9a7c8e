#pragma once

#include <QString>

// The printer layer's error texts, which a page script sees as the exception's message.
namespace ticketprint {

inline const QString kNoDefaultPrinter = QStringLiteral("There is no default printer");
inline const QString kNoGraphicalHost =
    QStringLiteral("Printing needs a graphical application in the hosting process");
inline const QString kNotPrinting = QStringLiteral("Printer is not printing");
inline const QString kAlreadyPrinting = QStringLiteral("Printing is in progress");
inline const QString kJobRefused = QStringLiteral("The printer refused the print job");
inline const QString kPageRefused = QStringLiteral("The printer could not start a new page");
inline const QString kJobFailed = QStringLiteral("The print job could not be completed");

}  // namespace ticketprint
