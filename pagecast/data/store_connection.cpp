/*
 * Runs a report's SQL against one SQLite file or ODBC source and turns the results into Datasets
 * of Values. StoreConnection registers a uniquely named Qt SQL connection, opens it on the first
 * run call and removes it in its destructor. run prepares the statement, binds parameters
 * converted by boundValue, and reads each row through readValue while charging an estimated byte
 * cost against the caller's allowance. sqlParameterNames lists the placeholder names a caller has
 * to supply. Every failure is raised as a ReportError.
 */
#include "pagecast/data/store_connection.h"

#include "pagecast/expr/report_error.h"
#include "pagecast/model/request_limits.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <atomic>

namespace pagecast {

namespace {

// Raises the failure under the "EDatabaseError" kind; being noreturn lets a case in open() end
// with it and no break.
[[noreturn]] void databaseError(const QString &message)
{
    throw ReportError(QStringLiteral("EDatabaseError"), message);
}

// Converts a report Value into what Qt binds for a placeholder. Texts, whole numbers, doubles and
// bools pass as they are; any other alternative, a null included, gives an empty QVariant, which
// binds as SQL NULL.
QVariant boundValue(const Value &value)
{
    if (const auto *s = std::get_if<QString>(&value))
        return *s;
    if (const auto *i = std::get_if<qint64>(&value))
        return *i;
    if (const auto *d = std::get_if<double>(&value))
        return *d;
    if (const auto *b = std::get_if<bool>(&value))
        return *b;
    // Dates go as text: both stores read "yyyy-MM-dd HH:mm:ss", and SQLite keeps dates as text.
    if (const auto *t = std::get_if<QDateTime>(&value))
        return toText(*t);
    return QVariant();
}

// Maps a fetched field back to a Value: every integer width becomes qint64, floats become double,
// a date alone becomes that date at midnight, a time alone is put on the fixed date shown, bytes
// are read as UTF-8, and anything else goes through toString.
Value readValue(const QVariant &field)
{
    if (field.isNull())
        return NullValue{};
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return field.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return field.toDouble();
    case QMetaType::Bool:
        return field.toBool();
    case QMetaType::QDateTime:
        return field.toDateTime();
    case QMetaType::QDate:
        return QDateTime(field.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(QDate(1899, 12, 30), field.toTime());
    case QMetaType::QByteArray:
        return QString::fromUtf8(field.toByteArray());
    default:
        return field.toString();
    }
}

// Generous figures for a row's own vector and for a value, and for a text's string.
constexpr std::int64_t kRowBytes = 48;
constexpr std::int64_t kValueBytes = 40;
constexpr std::int64_t kTextBytes = 40;

// Estimated cost of one cell: a text adds the string overhead and two bytes per UTF-16 unit, so a
// 10-character text costs 40 + 40 + 20 = 100 and a number costs 40.
std::int64_t valueBytes(const Value &value)
{
    const auto *text = std::get_if<QString>(&value);
    return kValueBytes + (text ? kTextBytes + 2 * std::int64_t(text->size()) : 0);
}

}  // namespace

// Scans once, tracking the quote that is open: inside '...', "..." or [...] every character is
// skipped until the closing one. For "select a::int, :id, ':x', :ID" the result is just "id": ':x'
// is quoted and :ID repeats id without regard to case.
QStringList sqlParameterNames(const QString &sql)
{
    QStringList names;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'[') {
            quote = c == u'[' ? QChar(u']') : c;
            continue;
        }
        // Both halves of a "::" are skipped, so a cast is not taken for a placeholder.
        if (c != u':' || (i + 1 < sql.size() && sql.at(i + 1) == u':') || (i > 0 && sql.at(i - 1) == u':'))
            continue;
        qsizetype end = i + 1;
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_'))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        // A colon followed by no name character gives an empty name and is not listed.
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
        // Resumes after the name, since the loop adds one.
        i = end - 1;
    }
    return names;
}

// Each instance gets its own name from a process-wide atomic counter, so several connections can
// be registered with QSqlDatabase at once under different names.
StoreConnection::StoreConnection(ConnectionTarget target) : target_(std::move(target))
{
    static std::atomic<int> counter{0};
    connectionName_ = QStringLiteral("pagecast-%1").arg(++counter);
}

// The handle returned by database() is a temporary, gone before removeDatabase runs; contains()
// also covers an open() that failed before addDatabase.
StoreConnection::~StoreConnection()
{
    if (opened_) {
        QSqlDatabase::database(connectionName_, false).close();
    }
    if (QSqlDatabase::contains(connectionName_))
        QSqlDatabase::removeDatabase(connectionName_);
}

void StoreConnection::open()
{
    // opened_ is set only once opening succeeds, so a failed open is tried again on the next run.
    if (opened_)
        return;
    QSqlDatabase db;
    switch (target_.kind) {
    case ConnectionTarget::Kind::None:
        databaseError(QStringLiteral("No connection: the dns variable names no store"));
    case ConnectionTarget::Kind::Sqlite:
        // A missing file would otherwise be created empty.
        if (!QFileInfo(target_.databaseName).isFile())
            databaseError(QStringLiteral("Store file '%1' not found").arg(target_.databaseName));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        // Read-only, so the report cannot write to the file; a locked file is waited on for up to
        // 5000 ms.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        break;
    case ConnectionTarget::Kind::Odbc:
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName_);
        // Login and connection waits are capped at 5 seconds each.
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5;SQL_ATTR_CONNECTION_TIMEOUT=5"));
        break;
    }
    // An invalid handle means the driver could not be loaded.
    if (!db.isValid())
        databaseError(QStringLiteral("Database driver not available"));
    db.setDatabaseName(target_.databaseName);
    if (!db.open())
        databaseError(db.lastError().text());
    opened_ = true;
}

Dataset StoreConnection::run(const QString &dataSetName, const QString &sql,
                             const std::vector<std::pair<QString, Value>> &parameters, std::int64_t allowedBytes)
{
    open();
    // Forward-only reading means Qt need not keep earlier rows of the result.
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        databaseError(QStringLiteral("%1: %2").arg(dataSetName, query.lastError().text()));
    for (const auto &[name, value] : parameters)
        query.bindValue(u':' + name, boundValue(value));
    if (!query.exec())
        databaseError(QStringLiteral("%1: %2").arg(dataSetName, query.lastError().text()));

    Dataset dataset;
    dataset.name = dataSetName;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        dataset.columns.insert(record.fieldName(i).toLower(), i);
    while (query.next()) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(record.count()));
        // Every row is charged 48 bytes plus each cell's valueBytes, and the limit is checked
        // before the row is stored; a row of one number and one 10-character text adds 48 + 40 +
        // 100 = 188.
        dataset.bytes += kRowBytes;
        for (int i = 0; i < record.count(); ++i) {
            row.push_back(readValue(query.value(i)));
            dataset.bytes += valueBytes(row.back());
        }
        if (dataset.bytes > allowedBytes)
            throw ReportError(limits::kErrorKind, QStringLiteral("%1: the query results hold more than %2")
                                                      .arg(dataSetName, limits::mebibytes(limits::kQueryBytes)));
        dataset.rows.push_back(std::move(row));
    }
    // A fetch error ends next() just like the end of the rows, so it is checked after the loop.
    if (query.lastError().isValid())
        databaseError(QStringLiteral("%1: %2").arg(dataSetName, query.lastError().text()));
    return dataset;
}

}  // namespace pagecast
