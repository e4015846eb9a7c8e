// Prints the statement catalog as JSON, [{"name": ..., "tsql": ...}, ...], UTF-8 on standard
// output: what the T-SQL parser check reads.
#include "terminal/catalog/statement_catalog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>

int main()
{
    QJsonArray statements;
    for (const Statement &s : everyStatement())
        statements.append(QJsonObject{{QStringLiteral("name"), QString::fromUtf16(s.name)},
                                      {QStringLiteral("tsql"), QString::fromUtf16(s.tsql)}});
    const QByteArray json = QJsonDocument(statements).toJson(QJsonDocument::Indented);
    return std::fwrite(json.constData(), 1, json.size(), stdout) == std::size_t(json.size()) ? 0 : 1;
}
