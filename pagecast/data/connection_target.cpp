/*
 * Classifies a layout's connection text as no store, a SQLite file or an ODBC connection string.
 * The SQLite forms are tried first, then a bare data source name, then key=value text. OLE DB text
 * is split into trimmed pairs and rebuilt for the FreeTDS driver from a few recognised keys. Other
 * key=value text passes through unchanged, gaining a FreeTDS driver only when it names neither a
 * driver nor a data source.
 */
#include "pagecast/data/connection_target.h"

#include <QStringList>

namespace pagecast {

namespace {

struct KeyValue {
    QString key;
    QString value;
};

// Parts without '=' are dropped; splitting at the first '=' keeps any later ones in the value.
std::vector<KeyValue> splitPairs(const QString &text)
{
    std::vector<KeyValue> pairs;
    for (const QString &part : text.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals < 0)
            continue;
        pairs.push_back({part.left(equals).trimmed(), part.mid(equals + 1).trimmed()});
    }
    return pairs;
}

bool hasKey(const std::vector<KeyValue> &pairs, QStringView key)
{
    return std::any_of(pairs.cbegin(), pairs.cend(),
                       [key](const KeyValue &p) { return p.key.compare(key, Qt::CaseInsensitive) == 0; });
}

// "host,port" and "host\instance" travel as FreeTDS's Server and Port keys; a bare host
// gets SQL Server's own port, whatever the local FreeTDS configuration says.
QString odbcFromOleDb(const std::vector<KeyValue> &pairs)
{
    QStringList out{QStringLiteral("DRIVER={FreeTDS}")};
    // Only the keys below survive; Provider and any other key are dropped.
    for (const KeyValue &p : pairs) {
        const QString key = p.key.toLower();
        if (key == u"data source" || key == u"server") {
            const qsizetype comma = p.value.indexOf(u',');
            // comma > 0 requires a host before the comma: "db01,1500" gives Server=db01 and
            // Port=1500, while a named instance leaves the port to FreeTDS.
            if (comma > 0) {
                out << QStringLiteral("Server=") + p.value.left(comma).trimmed()
                    << QStringLiteral("Port=") + p.value.mid(comma + 1).trimmed();
            } else if (p.value.contains(u'\\')) {
                out << QStringLiteral("Server=") + p.value;
            } else {
                out << QStringLiteral("Server=") + p.value << QStringLiteral("Port=1433");
            }
        } else if (key == u"initial catalog" || key == u"database") {
            out << QStringLiteral("Database=") + p.value;
        } else if (key == u"user id" || key == u"uid") {
            out << QStringLiteral("UID=") + p.value;
        } else if (key == u"password" || key == u"pwd") {
            out << QStringLiteral("PWD=") + p.value;
        }
    }
    out << QStringLiteral("ClientCharset=UTF-8");
    // Provider=P;Data Source=db01;Initial Catalog=shop becomes
    // DRIVER={FreeTDS};Server=db01;Port=1433;Database=shop;ClientCharset=UTF-8.
    return out.join(u';');
}

bool namesSqliteFile(const QString &text)
{
    // A semicolon marks a connection string, so a text such as Database=x.db;UID=u is not taken
    // for a file.
    if (text.contains(u';'))
        return false;
    for (const QStringView suffix : {u".db", u".sqlite", u".sqlite3"}) {
        if (text.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

}  // namespace

ConnectionTarget connectionTargetFor(const QString &dnsText)
{
    const QString text = dnsText.trimmed();
    if (text.isEmpty())
        return {};
    if (text.startsWith(u"sqlite:", Qt::CaseInsensitive))
        return {ConnectionTarget::Kind::Sqlite, text.mid(7).trimmed()};
    if (namesSqliteFile(text))
        return {ConnectionTarget::Kind::Sqlite, text};
    if (!text.contains(u'='))
        return {ConnectionTarget::Kind::Odbc, QStringLiteral("DSN=") + text};
    const std::vector<KeyValue> pairs = splitPairs(text);
    if (hasKey(pairs, u"Provider"))
        return {ConnectionTarget::Kind::Odbc, odbcFromOleDb(pairs)};
    if (hasKey(pairs, u"DRIVER") || hasKey(pairs, u"DSN"))
        return {ConnectionTarget::Kind::Odbc, text};
    return {ConnectionTarget::Kind::Odbc, QStringLiteral("DRIVER={FreeTDS};") + text};
}

}  // namespace pagecast
