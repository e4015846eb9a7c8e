/*
 * Parses the fourth console argument into parallel lists of names and values, and copies those
 * values onto the layout's variables. Names are lowered for lookup with an ASCII-only mapping.
 */
#include "pagecast/run/variable_list.h"

namespace pagecast {

QString asciiLower(const QString &text)
{
    QString lower = text;
    for (QChar &c : lower) {
        // Only A to Z are mapped, so letters outside ASCII must match exactly.
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lower;
}

VariableList parseVariableList(const QString &text)
{
    VariableList list;
    qsizetype start = 0;
    while (true) {
        // Example: "A=1;;b=x=y;;c" gives names "a", "b", "" and values "1", "x=y", "c". A trailing
        // ";;" adds one empty item.
        const qsizetype separator = text.indexOf(QStringLiteral(";;"), start);
        const QString item = separator < 0 ? text.mid(start) : text.mid(start, separator - start);
        const qsizetype equals = item.indexOf(u'=');
        const QString name = equals < 0 ? QString() : item.left(equals);
        const QString value = equals < 0 ? item : item.mid(equals + 1);
        list.writtenNames << name;
        list.names << asciiLower(name);
        list.values << value;
        if (separator < 0)
            return list;
        start = separator + 2;
    }
}

void bindVariables(std::vector<ReportVariable> &variables, const QString &connectionText, const VariableList &list)
{
    for (ReportVariable &variable : variables) {
        const QString name = asciiLower(variable.name);
        // The dns value is set before the list lookup, so a listed "dns" item overrides the quoted
        // connection text.
        if (name == u"dns")
            variable.value = u'\'' + connectionText + u'\'';
        const qsizetype listed = list.names.indexOf(name);
        if (listed >= 0)
            variable.value = list.values.at(listed);
    }
}

}  // namespace pagecast
