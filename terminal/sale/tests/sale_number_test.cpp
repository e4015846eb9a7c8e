/*
 * Checks NextSaleNumber. It reads printid from Link.ini in the folder given, adds one, writes the
 * new value back and returns it padded to ten digits. A value it cannot count on leaves the file
 * untouched and puts an error naming the file and the key into the out-parameter.
 */
#include "terminal/sale/sale_number.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(NextSaleNumber, CountsOnFromTheFileAndWritesBackFirst)
{
    // A missing or empty printid counts from 0, and numbers past ten digits are returned unpadded.
    // The largest 64-bit value is the last one that can be written. Anything past it, non-digits,
    // fractions and negatives are refused.
    const struct {
        QByteArray before;
        const char *number;  // nullptr: refused, the file left as it was
        QByteArray after;
    } cases[] = {
        {"[Pos]\r\nprintid=41\r\n", "0000000042", "[Pos]\r\nprintid=42\r\n"},
        {"[POS]\r\nSERVER=x\r\n", "0000000001", "[POS]\r\nSERVER=x\r\nprintid=1\r\n"},
        {"[POS]\r\nprintid=\r\n", "0000000001", "[POS]\r\nprintid=1\r\n"},
        {"[POS]\r\nprintid=99999999999\r\n", "100000000000", "[POS]\r\nprintid=100000000000\r\n"},
        {"[POS]\r\nprintid=9223372036854775806\r\n", "9223372036854775807",
         "[POS]\r\nprintid=9223372036854775807\r\n"},
        {"[POS]\r\nprintid=9223372036854775807\r\n", nullptr, {}},
        {"[POS]\r\nprintid=9223372036854775808\r\n", nullptr, {}},
        {"[POS]\r\nprintid=abc\r\n", nullptr, {}},
        {"[POS]\r\nprintid=42x\r\n", nullptr, {}},
        {"[POS]\r\nprintid=4.5\r\n", nullptr, {}},
        {"[POS]\r\nprintid=-3\r\n", nullptr, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before.constData());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Link.ini"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(c.before);
        file.close();
        QString error;
        const std::optional<QString> number = NextSaleNumber(dir.path(), &error);
        if (c.number) {
            EXPECT_EQ(number, QString::fromUtf8(c.number));
            EXPECT_EQ(readAll(path), c.after);
            continue;
        }
        // On refusal the file's bytes still match the input exactly.
        EXPECT_FALSE(number) << number->toStdString();
        EXPECT_EQ(readAll(path), c.before);
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("printid"))) << error.toStdString();
    }
}

TEST(NextSaleNumber, UnwritableCounterIsReportedWithTheFileName)
{
    QTemporaryDir dir;
    // A directory named Link.ini makes the counter file impossible to write.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Link.ini")));
    QString error;
    EXPECT_FALSE(NextSaleNumber(dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Link.ini")));
}

}  // namespace
