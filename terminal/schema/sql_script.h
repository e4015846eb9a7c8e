#pragma once

#include <QStringList>
#include <QStringView>

// Splits a script into its statements. A statement ends with ';' at the end of a line;
// lines that are only a "--" comment are left out.
QStringList sqlStatements(QStringView script);
