/*
 * Splits SQL script text into statements line by line, skipping blank and comment-only lines.
 */
#include "terminal/schema/sql_script.h"

QStringList sqlStatements(QStringView script)
{
    QStringList statements;
    QString current;
    for (const QStringView line : script.split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u"--"))
            continue;
        current += line;
        current += u'\n';
        if (trimmed.endsWith(u';')) {
            statements << current.trimmed();
            current.clear();
        }
    }
    // A last statement without a closing ';' is still returned, e.g. "select 1" on the final line.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}
