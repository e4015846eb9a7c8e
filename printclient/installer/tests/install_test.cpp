/*
 * Tests install against a temporary library folder, using stub libraries built to register,
 * refuse, lack the entry point or carry different names. Each case checks the outcome, the
 * recorded boxes and the files left behind. This includes that a copy already loaded by this
 * process keeps running its old code and that write failures show the system's own message.
 */
#include "test_support.h"

#include "printclient/installer/component_pack.h"
#include "printclient/installer/install.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>

using namespace printsetup;

namespace {

const ShownBox kInstalled{QStringLiteral("安装成功!"), QStringLiteral("打印组件")};

// EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function returning a value;
// a missing stub still fails the test.
QByteArray packedStub(const char *path)
{
    const QByteArray library = readFile(QString::fromLocal8Bit(path));
    EXPECT_FALSE(library.isEmpty()) << path;
    return packLibrary(library);
}

// Lists hidden entries too, so nothing the installer leaves behind escapes the check.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Built the way the installer builds its message, so the expected text matches in any locale.
QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class InstallTest : public ::testing::Test {
protected:
    // install expects the folder to end in a slash, which QTemporaryDir's path does not.
    QString folder() const { return libraryFolder.path() + QLatin1Char('/'); }
    QString installed() const { return folder() + QStringLiteral("Ticketprint.dll"); }
    QStringList folderEntries() const { return entries(libraryFolder.path()); }

    QTemporaryDir libraryFolder;
    RecordingBox box;
};

TEST_F(InstallTest, LibraryIsWrittenAndOnlyASucceedingRegistrationIsAnnounced)
{
    const struct {
        const char *name;
        QByteArray packed;
        InstallOutcome outcome;
        std::vector<ShownBox> shown;
    } cases[] = {
        {"registers", packedStub(STUB_FIRST), InstallOutcome::Registered, {kInstalled}},
        {"registration refused", packedStub(STUB_REFUSES), InstallOutcome::NotRegistered, {}},
        {"no registration entry", packedStub(STUB_NO_ENTRY), InstallOutcome::NotRegistered, {}},
        {"not a library", packLibrary("MZ no library at all"), InstallOutcome::NotRegistered, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The box is shared across cases, so each case starts from an empty record.
        box.shown.clear();
        EXPECT_EQ(install(c.packed, folder(), box), c.outcome);
        EXPECT_EQ(box.shown, c.shown);
        // Even for "not a library" the unpacked bytes are written and stay; a failed registration
        // does not remove them.
        EXPECT_EQ(readFile(installed()), unpackLibrary(c.packed).library);
        // Only the library is left, with no temporary file after the rename.
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("Ticketprint.dll")});
    }
}

TEST_F(InstallTest, InstallingTwiceReplacesTheLibraryAndRegistersItAgain)
{
    ASSERT_EQ(install(packedStub(STUB_FIRST), folder(), box), InstallOutcome::Registered);
    ASSERT_EQ(install(packedStub(STUB_SECOND), folder(), box), InstallOutcome::Registered);

    EXPECT_EQ(box.shown, (std::vector<ShownBox>{kInstalled, kInstalled}));
    EXPECT_EQ(readFile(installed()), readFile(QStringLiteral(STUB_SECOND)));
}

TEST_F(InstallTest, ALibraryInUseIsReplacedWithoutChangingTheRunningCopy)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(STUB_FIRST), installed()));
    void *running = dlopen(QFile::encodeName(installed()).constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(running, nullptr) << dlerror();
    const auto name = reinterpret_cast<const char *(*)()>(dlsym(running, "stubName"));
    ASSERT_NE(name, nullptr);
    // stubName's text comes from the mapped pages, so it shows which copy the process runs.
    ASSERT_STREQ(name(), "first copy ");

    // The loader hands the registration to the copy already loaded under that name.
    EXPECT_EQ(install(packedStub(STUB_SECOND), folder(), box), InstallOutcome::Registered);

    // Written over in place, the mapped pages would now read the new copy (or fault).
    EXPECT_STREQ(name(), "first copy ");
    EXPECT_EQ(readFile(installed()), readFile(QStringLiteral(STUB_SECOND)));
    dlclose(running);
}

TEST_F(InstallTest, UnwritableFolderShowsTheSystemMessageAndRegistersNothing)
{
    // A plain file named "file" and a folder at taken/Ticketprint.dll make the writes below fail.
    ASSERT_TRUE(writeFile(libraryFolder.filePath("file"), "not a folder"));
    ASSERT_TRUE(QDir(libraryFolder.path()).mkpath("taken/Ticketprint.dll"));
    const struct {
        const char *name;
        QString folder;
        int error;
    } cases[] = {
        {"missing folder", libraryFolder.filePath("missing/"), ENOENT},
        {"a file in the way", libraryFolder.filePath("file/"), ENOTDIR},
        {"a folder holds the name", libraryFolder.filePath("taken/"), EISDIR},
    };
    const QStringList before = folderEntries();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        box.shown.clear();
        // "missing" and "a file in the way" fail at mkstemp; "taken" gets as far as rename, which
        // gives EISDIR, and the temporary file made there must be gone again.
        EXPECT_EQ(install(packedStub(STUB_FIRST), c.folder, box), InstallOutcome::Failed);
        EXPECT_EQ(box.shown,
                  (std::vector<ShownBox>{{systemMessage(c.error), QStringLiteral("打印组件")}}));
        EXPECT_EQ(folderEntries(), before);
        EXPECT_EQ(entries(libraryFolder.filePath("taken")),
                  QStringList{QStringLiteral("Ticketprint.dll")});
    }
}

TEST_F(InstallTest, CorruptResourceShowsTheErrorAndWritesNothing)
{
    const QByteArray packed = packedStub(STUB_FIRST);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"missing", QByteArray()},
        {"not zlib", QByteArray("Ticketprint.dll")},
        {"cut short", packed.left(packed.size() / 2)},
        {"wrong checksum", packed.chopped(1) + char(packed.back() ^ 0x01)},
    };
    // Each corrupt form must fail before anything is written, so the folder stays empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        box.shown.clear();
        EXPECT_EQ(install(c.bytes, folder(), box), InstallOutcome::Failed);
        ASSERT_EQ(box.shown.size(), 1u);
        // The text is zlib's and varies by case, so only its presence and caption are checked.
        EXPECT_FALSE(box.shown.front().text.isEmpty());
        EXPECT_NE(box.shown.front(), kInstalled);
        EXPECT_EQ(box.shown.front().caption, QStringLiteral("打印组件"));
        EXPECT_TRUE(folderEntries().isEmpty());
    }
}

TEST(SystemLibraryFolderTest, ComesFromTheEnvironmentAndEndsInASlash)
{
    const struct {
        const char *value;
        const char *folder;
    } cases[] = {
        {"", "/usr/local/lib/"},
        {"/opt/shop/lib", "/opt/shop/lib/"},
        {"/opt/shop/lib/", "/opt/shop/lib/"},
    };
    // An empty value counts as unset and falls back to /usr/local/lib.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const ScopedVariable variable("PRINTCLIENT_LIBDIR", QString::fromLatin1(c.value));
        EXPECT_EQ(systemLibraryFolder(), QString::fromLatin1(c.folder));
    }
}

}  // namespace
