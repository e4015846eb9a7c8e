#pragma once

#include <QString>

// The folder the terminal keeps its files in: beside the executable, unless TILLFRONT_HOME
// names another (the demo store and tests use that).
QString programFolder();

// Joins the program folder (or any folder) and a file name.
QString fileInFolder(const QString &folder, const QString &name);
