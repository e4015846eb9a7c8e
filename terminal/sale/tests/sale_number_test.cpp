#include "terminal/sale/sale_number.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(NextSaleNumber, CountsOnFromTheFileAndWritesBackFirst)
{
    const struct {
        QByteArray before;
        const char *number;
        QByteArray after;
    } cases[] = {
        {"[Pos]\r\nprintid=41\r\n", "0000000042", "[Pos]\r\nprintid=42\r\n"},
        {"[POS]\r\nSERVER=x\r\n", "0000000001", "[POS]\r\nSERVER=x\r\nprintid=1\r\n"},
        {"[POS]\r\nprintid=abc\r\n", "0000000001", "[POS]\r\nprintid=1\r\n"},
        {"[POS]\r\nprintid=99999999999\r\n", "100000000000", "[POS]\r\nprintid=100000000000\r\n"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Link.ini"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(c.before);
        file.close();
        EXPECT_EQ(NextSaleNumber(dir.path()), QString::fromUtf8(c.number)) << c.before.constData();
        EXPECT_EQ(readAll(path), c.after);
    }
}

TEST(NextSaleNumber, UnwritableCounterIsReportedWithTheFileName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Link.ini")));
    QString error;
    EXPECT_FALSE(NextSaleNumber(dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Link.ini")));
}

TEST(NewLineId, YearThenMillisecondOfTheYear)
{
    const struct {
        QDateTime at;
        const char *id;
    } cases[] = {
        {QDateTime(QDate(2013, 1, 1), QTime(1, 0, 0, 5)), "20133600005"},
        {QDateTime(QDate(2026, 1, 1), QTime(0, 0)), "20260"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999)), "202431622399999"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NewLineId(c.at), QString::fromUtf8(c.id));
}

}  // namespace
