/*
 * Provides a test dataset whose values are computed by the given function from row and field
 * number, with a plain row counter as cursor. Calls to gotoBookmark, disableControls and
 * enableControls are appended to a log with the row they concern, so a test can check the order in
 * which the writer suspends and restores the cursor.
 */
#pragma once

#include "terminal/session/dataset.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

// A dataset whose cells come from a function, so that tests can have many rows without
// storing them. It logs cursor and control calls in the order they happen.
class TableDataset final : public Dataset {
public:
    struct Field {
        QString name;
        FieldType type;
    };
    using Cell = std::function<QVariant(int row, int field)>;

    TableDataset(std::vector<Field> fields, int rowCount, Cell cell)
        : fields_(std::move(fields)), rowCount_(rowCount), cell_(std::move(cell)) {}

    int fieldCount() const override { return int(fields_.size()); }
    QString fieldName(int field) const override { return fields_[size_t(field)].name; }
    FieldType fieldType(int field) const override { return fields_[size_t(field)].type; }

    bool isNull(int field) const override { return cell_(row_, field).isNull(); }
    QString asText(int field) const override { return cell_(row_, field).toString(); }
    double asFloat(int field) const override { return cell_(row_, field).toDouble(); }

    void first() override { row_ = 0; }
    // Unlike SnapshotDataset, next does not stop at eof.
    void next() override { ++row_; }
    bool eof() const override { return row_ >= rowCount_; }

    Bookmark bookmark() const override { return row_; }
    bool bookmarkValid(Bookmark b) const override { return b >= 0 && b < rowCount_; }
    // The entry records the bookmark moved to, which is now also the current row.
    void gotoBookmark(Bookmark b) override { row_ = int(b); log_ << QStringLiteral("goto %1").arg(b); }

    void disableControls() override { log_ << QStringLiteral("disable row %1").arg(row_); }
    void enableControls() override { log_ << QStringLiteral("enable row %1").arg(row_); }

    int row() const { return row_; }
    // Lets a test place the cursor before a save and then check that it is put back.
    void setRow(int row) { row_ = row; }
    const QStringList &log() const { return log_; }

private:
    std::vector<Field> fields_;
    int rowCount_;
    Cell cell_;
    int row_ = 0;
    QStringList log_;
};
