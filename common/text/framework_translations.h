#pragma once

#include <QLocale>

class QCoreApplication;

// Installs the framework's own texts for the locale (standard buttons, the context menus of
// entries) from the framework's translations folder. False when it has none for the locale.
bool loadFrameworkTranslations(QCoreApplication &app, const QLocale &locale = QLocale::system());
