/*
 * Checks link_ini::load and composeMainCaption. load creates a missing Link.ini with fixed CRLF
 * content and fills defaults for absent keys. It leaves an existing file byte for byte as it was,
 * and on failure names the file in its error. Each test works in its own temporary folder and
 * reads back the raw bytes to check what was written.
 */
#include "terminal/session/caption.h"
#include "terminal/session/link_ini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Open errors are ignored, so a missing or unreadable file yields empty bytes.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}

TEST(LinkIni, MissingFileIsWrittenByteForByteAndReadWithDefaults)
{
    QTemporaryDir dir;
    // A null error pointer means the caller takes no message, and load still reports failure
    // through its result.
    const auto settings = link_ini::load(dir.path(), nullptr);
    ASSERT_TRUE(settings);
    // The exact bytes fix the CRLF endings, the section name and the key order. Printername is
    // written with an empty value.
    EXPECT_EQ(contentOf(dir.filePath(QStringLiteral("Link.ini"))),
              QByteArray("[POS]\r\nSERVER=127.0.0.1,1433\r\nPort=0\r\nPrintport=LPT1\r\nisusb=0\r\nPrintername=\r\n"));
    EXPECT_EQ(settings->server, QStringLiteral("127.0.0.1,1433"));
    EXPECT_EQ(settings->database, QStringLiteral("marvesta"));
    EXPECT_EQ(settings->Printport, QStringLiteral("LPT1"));
    EXPECT_EQ(settings->isusb, QStringLiteral("0"));
    EXPECT_EQ(settings->Printername, QString());  // written empty, not the default "0"
    EXPECT_EQ(settings->Less, QStringLiteral("1"));
    EXPECT_EQ(settings->allowzero, QStringLiteral("0"));
    // Without an EmbeddedStore key the field stays empty.
    EXPECT_TRUE(settings->embeddedStore.isEmpty());
    EXPECT_EQ(settings->login, QStringLiteral("sa"));
}

TEST(LinkIni, SectionSpeltPosWithOnlyTheCounterTakesEveryDefault)
{
    QTemporaryDir dir;
    // The section is spelt "[Pos]", so the match must ignore case. Only printid is present, so
    // every checked field comes from defaults.
    writeFile(dir.filePath(QStringLiteral("Link.ini")), "[Pos]\r\nprintid=41\r\n");
    const auto settings = link_ini::load(dir.path(), nullptr);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->server, QStringLiteral("127.0.0.1,1433"));
    EXPECT_EQ(settings->database, QStringLiteral("marvesta"));
    EXPECT_EQ(settings->Printport, QStringLiteral("LPT1"));
    EXPECT_EQ(settings->isusb, QStringLiteral("0"));
    // An absent Printername takes the default "0", unlike the freshly written file, which stores
    // it empty.
    EXPECT_EQ(settings->Printername, QStringLiteral("0"));
    // An existing file is not rewritten, even when most keys are missing.
    EXPECT_EQ(contentOf(dir.filePath(QStringLiteral("Link.ini"))), QByteArray("[Pos]\r\nprintid=41\r\n"));
}

TEST(LinkIni, EmptyPrintportStaysEmpty)
{
    QTemporaryDir dir;
    // An explicit empty Printport is kept and not replaced by the LPT1 default.
    writeFile(dir.filePath(QStringLiteral("Link.ini")), "[POS]\r\nPrintport=\r\nisusb=2\r\n");
    const auto settings = link_ini::load(dir.path(), nullptr);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Printport, QString());
    EXPECT_EQ(settings->isusb, QStringLiteral("2"));
}

TEST(LinkIni, UnwritableOrUnreadableFileIsNamedInTheMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Link.ini"));
    // A folder named Link.ini blocks both reading and writing the file, and the error must hold
    // the full path.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Link.ini")));
    QString error;
    EXPECT_FALSE(link_ini::load(dir.path(), &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();

    QString missingFolderError;
    // When the parent folder is missing, the message still names Link.ini.
    EXPECT_FALSE(link_ini::load(dir.filePath(QStringLiteral("no/such/folder")), &missingFolderError));
    EXPECT_TRUE(missingFolderError.contains(QStringLiteral("Link.ini")));
}

TEST(MainCaption, AppendsSupportContacts)
{
    // The base ends in two spaces. The QQ text is added straight after it, and the phone text
    // brings two spaces of its own, so with both parts the phone follows the QQ number with those
    // two spaces.
    const QString base = QStringLiteral("Corvela零售平台 TILLMAX 管理软件 V4.53  ");
    const struct {
        const char *qq;
        const char *linktel;
        QString expected;
    } cases[] = {
        {"", "", base},
        {"12345", "", base + QStringLiteral("技术支持咨询 QQ :12345")},
        {"", "0571-1234", base + QStringLiteral("  联系电话:0571-1234")},
        {"12345", "0571-1234", base + QStringLiteral("技术支持咨询 QQ :12345  联系电话:0571-1234")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(composeMainCaption(QString::fromUtf8(c.qq), QString::fromUtf8(c.linktel)), c.expected);
}

}  // namespace
