/*
 * Reads a Qt item model row by row as a dataset, keeping only the current row number as state and
 * reading each value from the display role when it is asked for. asText formats by the declared
 * field type and falls back to the value's own text; bookmarks are row numbers checked against the
 * model's current row count.
 */
#include "terminal/reports/excel/snapshot_dataset.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QTime>

SnapshotDataset::SnapshotDataset(const QAbstractItemModel &rows,
                                 std::vector<Dataset::FieldType> fieldTypes)
    : rows_(rows), fieldTypes_(std::move(fieldTypes))
{
    // Missing types default to text; a longer list is kept as given.
    if (fieldTypes_.size() < size_t(rows_.columnCount()))
        fieldTypes_.resize(size_t(rows_.columnCount()), FieldType::String);
}

int SnapshotDataset::fieldCount() const
{
    return rows_.columnCount();
}

QString SnapshotDataset::fieldName(int field) const
{
    return rows_.headerData(field, Qt::Horizontal, Qt::DisplayRole).toString();
}

Dataset::FieldType SnapshotDataset::fieldType(int field) const
{
    return fieldTypes_[size_t(field)];
}

QVariant SnapshotDataset::value(int field) const
{
    // Past the last row the index is invalid, so the result is an invalid variant, which isNull
    // reports as null.
    return rows_.index(row_, field).data(Qt::DisplayRole);
}

bool SnapshotDataset::isNull(int field) const
{
    const QVariant v = value(field);
    return !v.isValid() || v.isNull();
}

QString SnapshotDataset::asText(int field) const
{
    const QVariant v = value(field);
    switch (fieldType(field)) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::AutoInc: {
        bool ok = false;
        const qlonglong number = v.toLongLong(&ok);
        // A double such as 3.0 converts, so it prints as "3"; a value that does not convert is
        // returned as its own text.
        return ok ? QString::number(number) : v.toString();
    }
    case FieldType::Date: {
        const QDate date = v.toDate();
        return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : v.toString();
    }
    case FieldType::Time: {
        const QTime time = v.toTime();
        return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : v.toString();
    }
    case FieldType::DateTime: {
        const QDateTime moment = v.toDateTime();
        return moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                : v.toString();
    }
    default:
        return v.toString();
    }
}

double SnapshotDataset::asFloat(int field) const
{
    return value(field).toDouble();
}

void SnapshotDataset::first()
{
    row_ = 0;
}

void SnapshotDataset::next()
{
    // Stops at the row count, so row_ never goes past eof.
    if (!eof())
        ++row_;
}

bool SnapshotDataset::eof() const
{
    return row_ >= rows_.rowCount();
}

Dataset::Bookmark SnapshotDataset::bookmark() const
{
    return row_;
}

bool SnapshotDataset::bookmarkValid(Bookmark bookmark) const
{
    return bookmark >= 0 && bookmark < rows_.rowCount();
}

void SnapshotDataset::gotoBookmark(Bookmark bookmark)
{
    // An invalid bookmark, such as a row removed since, leaves the cursor where it is.
    if (bookmarkValid(bookmark))
        row_ = int(bookmark);
}
