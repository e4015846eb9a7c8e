#pragma once

#include "terminal/schema/store_schema.h"
#include "terminal/session/testing/test_application.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

#include <ostream>

// Readable failure messages for Qt values.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QVariant &value, std::ostream *out)
{
    *out << value.typeName() << "(" << value.toString().toStdString() << ")";
}

// An in-memory SQLite store of its own connection, with or without the schema.
class MemoryStore {
public:
    enum class Schema { Created, Empty };

    explicit MemoryStore(Schema schema = Schema::Created)
        : name_(QUuid::createUuid().toString())
    {
        ensureTestApplication();
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db_.setDatabaseName(QStringLiteral(":memory:"));
        open_ = db_.open();
        if (open_ && schema == Schema::Created) {
            QString error;
            created_ = createEmbeddedStore(db_, &error);
            error_ = error;
        }
    }
    ~MemoryStore()
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    MemoryStore(const MemoryStore &) = delete;
    MemoryStore &operator=(const MemoryStore &) = delete;

    QSqlDatabase &db() { return db_; }
    bool open() const { return open_; }
    bool created() const { return created_; }
    const QString &error() const { return error_; }

    // Runs a statement with positional values; fails the test on an error.
    QSqlQuery run(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(db_);
        EXPECT_TRUE(query.prepare(sql)) << sql.toStdString();
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values.at(i));
        EXPECT_TRUE(query.exec()) << sql.toStdString() << ": "
                                  << query.lastError().text().toStdString();
        return query;
    }

    // The first column of the first row, or an invalid value when there is none.
    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query = run(sql, values);
        return query.next() ? query.value(0) : QVariant();
    }

private:
    QString name_;
    QSqlDatabase db_;
    bool open_ = false;
    bool created_ = false;
    QString error_;
};
