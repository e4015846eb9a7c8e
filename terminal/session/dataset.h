#pragma once

#include <QString>

#include <cstdint>

// An open dataset as the data-access layer hands it to readers that walk it whole, such as the
// spreadsheet writer: fields by index, a cursor over the records, bookmarks, and the views
// attached to it.
class Dataset {
public:
    enum class FieldType {
        String,
        FixedString,
        WideString,
        SmallInt,
        Integer,
        Word,
        AutoInc,
        Bytes,
        Boolean,
        Date,
        Time,
        DateTime,
        Float,
        Currency,
        Bcd,
    };
    using Bookmark = std::int64_t;

    virtual ~Dataset() = default;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual FieldType fieldType(int field) const = 0;

    // The field of the current record.
    virtual bool isNull(int field) const = 0;
    virtual QString asText(int field) const = 0;
    virtual double asFloat(int field) const = 0;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;

    virtual Bookmark bookmark() const = 0;
    virtual bool bookmarkValid(Bookmark bookmark) const = 0;
    virtual void gotoBookmark(Bookmark bookmark) = 0;

    // Views attached to the dataset stop following the cursor until enabled again.
    virtual void disableControls() = 0;
    virtual void enableControls() = 0;
};
