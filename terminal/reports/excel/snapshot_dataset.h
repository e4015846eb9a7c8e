#pragma once

#include "terminal/session/dataset.h"

#include <QVariant>

#include <vector>

class QAbstractItemModel;

// The rows of a snapshot model read as a dataset: field names from the horizontal header,
// values from the display role, a null or invalid value as null, and a cursor of its own
// whose bookmark is the row number. The model must outlive the dataset.
class SnapshotDataset final : public Dataset {
public:
    // Columns beyond the given types are text.
    SnapshotDataset(const QAbstractItemModel &rows, std::vector<Dataset::FieldType> fieldTypes);

    int fieldCount() const override;
    QString fieldName(int field) const override;
    FieldType fieldType(int field) const override;

    bool isNull(int field) const override;
    QString asText(int field) const override;
    double asFloat(int field) const override;

    void first() override;
    void next() override;
    bool eof() const override;

    Bookmark bookmark() const override;
    bool bookmarkValid(Bookmark bookmark) const override;
    void gotoBookmark(Bookmark bookmark) override;

    // A view shows the model, never this cursor: there is nothing to suspend.
    void disableControls() override {}
    void enableControls() override {}

private:
    QVariant value(int field) const;

    const QAbstractItemModel &rows_;
    std::vector<FieldType> fieldTypes_;
    int row_ = 0;
};
