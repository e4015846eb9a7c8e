/*
 * Tests the registry against a file in a temporary folder named by PRINTCLIENT_REGISTRY. It covers
 * writing, replacing, finding ignoring case and removing a server's records, keeping other
 * servers' sections, refusing values with line breaks, and reporting why an unwritable path fails.
 */
#include "printclient/com/registry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace com::registry {
namespace {

constexpr Guid kClass{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr Guid kLibrary{0x44444444, 0x5555, 0x6666, {8, 7, 6, 5, 4, 3, 2, 1}};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // The subfolders do not exist yet, so the first write also exercises folder creation.
        path_ = folder_.filePath(QStringLiteral("etc/printclient/registry.ini"));
        qputenv("PRINTCLIENT_REGISTRY", path_.toLocal8Bit());
    }
    // Unsetting the variable restores the default path for whatever runs after the test.
    void TearDown() override { qunsetenv("PRINTCLIENT_REGISTRY"); }

    // Every call uses the same class, programmatic id and library ids, so only the library path
    // differs between writes.
    static bool writeSample(const QString &library, QString *why = nullptr)
    {
        return writeRecords({kClass, QStringLiteral("sample Object"), library,
                             QString::fromLatin1(kApartment), QStringLiteral("Sample.sample"), kLibrary},
                            {QStringLiteral("Sample.sample"), QStringLiteral("sample Object"), kClass},
                            {kLibrary, QStringLiteral("Sample"), QStringLiteral("Sample Library"),
                             QStringLiteral("1.0"), 0x0409, library},
                            why);
    }

    QTemporaryDir folder_;
    QString path_;
};

TEST_F(RegistryTest, WritesFindsAndRemovesTheRecordsOfAServer)
{
    EXPECT_EQ(filePath(), path_);
    ASSERT_TRUE(writeSample(QStringLiteral("/opt/lib/old.dll")));
    // The second write replaces the first, as the library path checked below shows.
    ASSERT_TRUE(writeSample(QStringLiteral("/opt/lib/sample.dll")));

    // The differently cased programmatic id still finds the record.
    const std::optional<ProgIdRecord> progId = findProgId(QStringLiteral("sample.SAMPLE"));
    ASSERT_TRUE(progId);
    EXPECT_EQ(progId->clsid, kClass);
    const std::optional<ClassRecord> classRecord = findClass(kClass);
    ASSERT_TRUE(classRecord);
    EXPECT_EQ(classRecord->libraryPath, QStringLiteral("/opt/lib/sample.dll"));
    EXPECT_EQ(classRecord->threadingModel, QStringLiteral("Apartment"));
    EXPECT_EQ(classRecord->progId, QStringLiteral("Sample.sample"));
    EXPECT_EQ(classRecord->typeLib, kLibrary);
    const std::optional<TypeLibRecord> typeLib = findTypeLib(kLibrary);
    ASSERT_TRUE(typeLib);
    EXPECT_EQ(typeLib->helpText, QStringLiteral("Sample Library"));
    EXPECT_EQ(typeLib->version, QStringLiteral("1.0"));
    EXPECT_EQ(typeLib->locale, 0x0409u);

    ASSERT_TRUE(removeRecords(kClass, QStringLiteral("Sample.sample"), kLibrary, nullptr));
    EXPECT_FALSE(findProgId(QStringLiteral("Sample.sample")));
    EXPECT_FALSE(findClass(kClass));
    EXPECT_FALSE(findTypeLib(kLibrary));
    // Removing records that are already gone still succeeds.
    EXPECT_TRUE(removeRecords(kClass, QStringLiteral("Sample.sample"), kLibrary, nullptr));
}

TEST_F(RegistryTest, KeepsOtherServersRecords)
{
    // The file starts absent, so this write creates it.
    QFile::remove(path_);
    ASSERT_TRUE(writeSample(QStringLiteral("/opt/lib/sample.dll")));
    {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // Appends another server's section, as a separate writer would.
        file.write("\n[ProgID Other.thing]\nCLSID={AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}\n");
    }
    ASSERT_TRUE(removeRecords(kClass, QStringLiteral("Sample.sample"), kLibrary, nullptr));
    ASSERT_TRUE(findProgId(QStringLiteral("Other.thing")));
}

TEST_F(RegistryTest, RefusesValuesThatWouldBreakTheFile)
{
    QString why;
    // The line break would otherwise start a new section inside the file, and the refused write
    // leaves no class record behind.
    EXPECT_FALSE(writeSample(QStringLiteral("/opt/lib/a.dll\n[ProgID Evil.x]"), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(findClass(kClass));
}

TEST_F(RegistryTest, AnswersWhyAnUnwritableRegistryFails)
{
    // Folders cannot be created under /proc, so the update fails before writing and must fill in a
    // reason.
    qputenv("PRINTCLIENT_REGISTRY", "/proc/printclient/registry.ini");
    QString why;
    EXPECT_FALSE(writeSample(QStringLiteral("/opt/lib/sample.dll"), &why));
    EXPECT_FALSE(why.isEmpty());
}

}  // namespace
}  // namespace com::registry
