/*
 * Checks ProfileFile, which reads and writes INI-style files. Section and key names match
 * regardless of case, values are trimmed with one pair of quotes stripped, the first matching
 * section wins, and a missing key or section yields the caller's default. A write changes or adds
 * one line and keeps every other byte, adding CRLF line ends and a new section when needed. Text
 * is stored in GBK. A failed write is reported through the result and an optional message. The
 * write also works on a writable file inside a read-only folder, so it cannot depend on creating
 * new files beside it.
 */
#include "terminal/session/profile_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    // The helper always writes Link.ini in the fixture folder, so each call replaces the previous
    // content.
    QString write(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("Link.ini"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }
    QByteArray contentOf(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    QTemporaryDir dir;
};

TEST_F(ProfileFileTest, ReadsLikeTheProfileFunctions)
{
    // The content mixes a comment line, a section before the target, a lower-case [pos] with
    // padded key and value, a quoted value, an LF-only line, a line with no '=', an empty value
    // and a second POS section.
    const ProfileFile file(write("; shop settings\r\n"
                                 "[Other]\r\nSERVER=elsewhere\r\n"
                                 "[pos]\r\n  server = 10.0.0.5,1433  \r\nqq=\"12345\"\r\n"
                                 "printid=41\nnovalue\r\nEmpty=\r\n"
                                 "[POS]\r\nSERVER=second-section-ignored\r\n"));
    const struct {
        const char *section;
        const char *key;
        const char *expected;
    } cases[] = {
        {"POS", "SERVER", "10.0.0.5,1433"},   // case-insensitive names, trimmed value
        {"Pos", "Server", "10.0.0.5,1433"},
        {"POS", "qq", "12345"},               // one pair of quotes stripped
        {"POS", "printid", "41"},             // LF-only line
        {"POS", "Empty", ""},                 // present but empty: no default
        {"POS", "database", "marvesta"},      // missing key: default
        {"Nowhere", "SERVER", "marvesta"},    // missing section: default
        {"Other", "server", "elsewhere"},
    };
    for (const auto &c : cases) {
        const auto value = file.read(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                     QStringLiteral("marvesta"));
        // read returns an optional, and every case here expects a value, whether found or default.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, QString::fromUtf8(c.expected)) << c.section << "/" << c.key;
    }
}

TEST_F(ProfileFileTest, MissingFileYieldsDefaults)
{
    // A file that does not exist is read as empty, so every key gives its default.
    const ProfileFile file(dir.filePath(QStringLiteral("absent.ini")));
    EXPECT_EQ(file.read(QStringLiteral("POS"), QStringLiteral("Less"), QStringLiteral("1")),
              QStringLiteral("1"));
}

TEST_F(ProfileFileTest, WriteChangesOneLineAndKeepsEveryOtherByte)
{
    // Each case writes the before bytes, performs one write and compares the whole file.
    const struct {
        const char *name;
        QByteArray before;
        const char *section;
        const char *key;
        const char *value;
        QByteArray after;
    } cases[] = {
        {"replace in place", "[POS]\r\nSERVER=x\r\nprintid=41\r\nisusb=0\r\n", "Pos", "PRINTID", "42",
         "[POS]\r\nSERVER=x\r\nPRINTID=42\r\nisusb=0\r\n"},
        {"add at end of section", "[POS]\r\nSERVER=x\r\n\r\n[Other]\r\na=1\r\n", "POS", "printid", "1",
         "[POS]\r\nSERVER=x\r\nprintid=1\r\n\r\n[Other]\r\na=1\r\n"},
        {"section without final newline", "[POS]\nSERVER=x", "POS", "printid", "1",
         "[POS]\nSERVER=x\r\nprintid=1\r\n"},
        {"new section", "[Other]\r\na=1", "POS", "printid", "7", "[Other]\r\na=1\r\n[POS]\r\nprintid=7\r\n"},
        {"empty file", "", "POS", "printid", "1", "[POS]\r\nprintid=1\r\n"},
    };
    for (const auto &c : cases) {
        const QString path = write(c.before);
        ASSERT_TRUE(ProfileFile(path).write(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                            QString::fromUtf8(c.value)))
            << c.name;
        EXPECT_EQ(contentOf(path), c.after) << c.name;
    }
}

TEST_F(ProfileFileTest, ChineseValuesAreGbkOnDisk)
{
    const QString path = write("[POS]\r\n");
    ProfileFile(path).write(QStringLiteral("POS"), QStringLiteral("Printername"), QStringLiteral("收银"));
    // The expected bytes are GBK, and the read-back shows the same value decoded from GBK again.
    EXPECT_EQ(contentOf(path), QByteArray("[POS]\r\nPrintername=") + QByteArray::fromHex("cad5d2f8") + "\r\n");
    EXPECT_EQ(ProfileFile(path).read(QStringLiteral("POS"), QStringLiteral("Printername"), QString()),
              QStringLiteral("收银"));
}

TEST_F(ProfileFileTest, UnwritableFileIsReportedNotThrown)
{
    const QString path = dir.filePath(QStringLiteral("Link.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Link.ini")));  // a folder in the file's place
    QString error;
    // The fourth argument receives the message, and write returns false instead of throwing.
    EXPECT_FALSE(ProfileFile(path).write(QStringLiteral("POS"), QStringLiteral("a"), QStringLiteral("1"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Root writes anywhere; the folder's rights only bind an ordinary account.
void dropRootRights()
{
    // Same as in the store test: group then user 65534, and exit code 2 if either switch fails.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        std::exit(2);
}

TEST_F(ProfileFileTest, WritableFileInAReadOnlyFolderIsUpdated)
{
    using P = QFileDevice::Permission;
    const QString folder = dir.filePath(QStringLiteral("shop"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = QDir(folder).filePath(QStringLiteral("Link.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[POS]\r\nprintid=41\r\n");
    file.close();
    const QFileDevice::Permissions everyone = P::ReadOwner | P::ReadGroup | P::ReadOther
        | P::ExeOwner | P::ExeGroup | P::ExeOther;
    // Others need exec rights on the temporary folder to reach shop once the child runs as 65534.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), everyone | P::WriteOwner));
    // The file is writable by everyone, but the shop folder gets no write bit, so nothing new can
    // be created beside it.
    ASSERT_TRUE(QFile::setPermissions(path, P::ReadOwner | P::ReadGroup | P::ReadOther | P::WriteOwner
                                                | P::WriteGroup | P::WriteOther));
    ASSERT_TRUE(QFile::setPermissions(folder, everyone));

    // The write runs in a child that has given up root, so the folder's mode applies to it.
    EXPECT_EXIT(
        {
            dropRootRights();
            const bool written = ProfileFile(path).write(QStringLiteral("Pos"), QStringLiteral("printid"),
                                                         QStringLiteral("42"));
            std::exit(written ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The parent reads the file after the child exits, to confirm the change reached disk.
    EXPECT_EQ(contentOf(path), QByteArray("[POS]\r\nprintid=42\r\n"));
    // Write access goes back to shop so that QTemporaryDir can delete the folder at teardown.
    QFile::setPermissions(folder, everyone | P::WriteOwner);
}

}  // namespace
