#pragma once

#include <QString>

// The main window's caption: the product line, then the support contacts that Link.ini names.
QString composeMainCaption(const QString &qq, const QString &linktel);
