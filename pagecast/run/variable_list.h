#pragma once

#include "pagecast/layout/report_layout.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace pagecast {

// The fourth argument: items "name=value" joined by ";;". Names are kept as written
// (for the echo) and in lower case (for lookup); values stay exactly as written.
struct VariableList {
    QStringList writtenNames;
    QStringList names;
    QStringList values;
};

VariableList parseVariableList(const QString &text);

// Sets the layout's `dns` variable to the quoted connection text, then every layout
// variable named in the list (first occurrence wins) to the listed expression text.
void bindVariables(std::vector<ReportVariable> &variables, const QString &connectionText, const VariableList &list);

QString asciiLower(const QString &text);

}  // namespace pagecast
