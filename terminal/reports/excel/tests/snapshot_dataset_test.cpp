/*
 * Tests the model-backed dataset: field names and defaulted types, value conversion by declared
 * type, and cursor movement with bookmarks. Each value case builds its own one-cell model, so
 * cases cannot affect one another.
 */
#include "terminal/reports/excel/snapshot_dataset.h"

#include <QDate>
#include <QDateTime>
#include <QStandardItemModel>
#include <QTime>

#include <gtest/gtest.h>

namespace {

using Type = Dataset::FieldType;

// One row of a snapshot as the store hands it back: a value per column, set on the display role.
void appendRow(QStandardItemModel &model, const QVariantList &values)
{
    QList<QStandardItem *> row;
    for (const QVariant &value : values) {
        auto *item = new QStandardItem;
        item->setData(value, Qt::DisplayRole);
        row << item;
    }
    model.appendRow(row);
}

TEST(SnapshotDatasetTest, FieldsComeFromTheHeaderAndTheGivenTypes)
{
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("spname"), QStringLiteral("je"), QStringLiteral("备注")});
    // Two types for three columns, so the third defaults to String.
    const SnapshotDataset data(model, {Type::String, Type::Currency});
    ASSERT_EQ(data.fieldCount(), 3);
    EXPECT_EQ(data.fieldName(2), QStringLiteral("备注"));
    EXPECT_EQ(data.fieldType(1), Type::Currency);
    EXPECT_EQ(data.fieldType(2), Type::String);
}

TEST(SnapshotDatasetTest, ValuesAsTextAndNumbers)
{
    struct Case {
        const char *name;
        Type type;
        QVariant value;
        bool null;
        QString text;
        double number;
    };
    // Null means an invalid variant or a typed null, while empty text stays a value; integer types
    // format through a long-long conversion, so 3.0 reads as "3", and a Date column holding moment
    // text still yields the date.
    const std::vector<Case> cases = {
        {"text as it is", Type::String, QStringLiteral("可口可乐 330ml"), false, QStringLiteral("可口可乐 330ml"), 0},
        {"empty text is not null", Type::String, QString(""), false, QString(), 0},
        {"null text", Type::String, QVariant(QMetaType::fromType<QString>()), true, QString(), 0},
        {"no value at all", Type::String, QVariant(), true, QString(), 0},
        {"integer", Type::Integer, qlonglong(42), false, QStringLiteral("42"), 42},
        {"integer read back as a double", Type::Integer, 3.0, false, QStringLiteral("3"), 3},
        {"negative small integer", Type::SmallInt, -5, false, QStringLiteral("-5"), -5},
        {"currency from text", Type::Currency, QStringLiteral("12.50"), false, QStringLiteral("12.50"), 12.5},
        {"date", Type::Date, QDate(2026, 3, 4), false, QStringLiteral("2026-03-04"), 0},
        {"date stored as moment text", Type::Date, QStringLiteral("2026-03-04 10:00:00"), false,
         QStringLiteral("2026-03-04"), 0},
        {"time", Type::Time, QTime(9, 5, 7), false, QStringLiteral("09:05:07"), 0},
        {"moment", Type::DateTime, QDateTime(QDate(2026, 3, 4), QTime(23, 0)), false,
         QStringLiteral("2026-03-04 23:00:00"), 0},
    };
    for (const Case &c : cases) {
        // Names the failing case in the failure message.
        SCOPED_TRACE(c.name);
        QStandardItemModel model(0, 1);
        appendRow(model, {c.value});
        SnapshotDataset data(model, {c.type});
        data.first();
        EXPECT_EQ(data.isNull(0), c.null);
        // A null case checks only isNull; its text and number are not compared.
        if (!c.null) {
            EXPECT_EQ(data.asText(0), c.text);
            EXPECT_DOUBLE_EQ(data.asFloat(0), c.number);
        }
    }
}

TEST(SnapshotDatasetTest, CursorAndBookmarks)
{
    QStandardItemModel model(0, 1);
    for (const char *name : {"a", "b", "c"})
        appendRow(model, {QString::fromLatin1(name)});
    // No types at all, so the single column is text.
    SnapshotDataset data(model, {});

    QStringList seen;
    for (data.first(); !data.eof(); data.next())
        seen << data.asText(0);
    EXPECT_EQ(seen, QStringList({"a", "b", "c"}));

    // Two steps from the first row reach row 2, so the bookmark is 2.
    data.first();
    data.next();
    data.next();
    const Dataset::Bookmark onC = data.bookmark();
    data.first();
    data.gotoBookmark(onC);
    EXPECT_EQ(data.asText(0), QStringLiteral("c"));

    // With two rows left, row 2 is out of range and the bookmark is rejected.
    model.removeRow(2);
    EXPECT_FALSE(data.bookmarkValid(onC));
}

}  // namespace
