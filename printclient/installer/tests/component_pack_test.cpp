/*
 * Tests zlib packing in both directions. It covers a round trip for sizes either side of the
 * 512-byte step and the header bytes that mark the default level. It also checks that damaged
 * streams are refused without partial data and that the packaging command writes comp.dll beside
 * the library.
 */
#include "test_support.h"

#include "printclient/installer/component_pack.h"
#include "printclient/installer/packaging.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace printsetup;

namespace {

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Seeded by the size, so each length gives the same bytes on every run and a failure can be
    // reproduced.
    QRandomGenerator generator(size);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Sizes around the 512-byte inflation step, and a library-sized mix of text and noise.
std::vector<QByteArray> libraries()
{
    // An empty library must still pack to a valid stream; 511, 512 and 513 bytes end just before,
    // on and just after one inflation step.
    return {QByteArray(),
            QByteArray("\x7f" "ELF"),
            randomBytes(511),
            randomBytes(512),
            randomBytes(513),
            QByteArray(4096, '\0') + randomBytes(200000) + QByteArray(100000, 'A')};
}

TEST(ComponentPackTest, PackedLibraryIsOneDefaultLevelZlibStreamThatUnpacksToItself)
{
    for (const QByteArray &library : libraries()) {
        SCOPED_TRACE(library.size());
        const QByteArray packed = packLibrary(library);
        ASSERT_GE(packed.size(), 2);
        // 0x78 0x9c is the zlib header for a 32K window at the default compression level.
        EXPECT_EQ(packed.left(2), QByteArray("\x78\x9c"));
        const Unpacked unpacked = unpackLibrary(packed);
        EXPECT_TRUE(unpacked.ok()) << unpacked.error.toStdString();
        EXPECT_EQ(unpacked.library, library);
    }
}

TEST(ComponentPackTest, BrokenStreamIsAnErrorWithoutData)
{
    const QByteArray packed = packLibrary(randomBytes(5000));
    QByteArray badChecksum = packed;
    // Flipping the lowest bit of the last byte changes only the Adler-32 trailer, so the deflate
    // data inflates but the check fails.
    badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 0x01);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not zlib", QByteArray("MZ this is no packed library")},
        {"cut short", packed.left(packed.size() / 2)},
        {"without its checksum", packed.chopped(4)},
        {"wrong checksum", badChecksum},
        {"junk after the end", packed + "junk"},
    };
    // "cut short" ends inside the deflate data, while "without its checksum" ends just before the
    // trailer; in both the input runs out.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Unpacked unpacked = unpackLibrary(c.bytes);
        EXPECT_FALSE(unpacked.ok());
        EXPECT_TRUE(unpacked.library.isEmpty());
    }
}

TEST(ComponentPackTest, PackagingWritesCompDllBesideTheLibrary)
{
    for (const QByteArray &library : libraries()) {
        SCOPED_TRACE(library.size());
        const QTemporaryDir folder;
        const QDir dir(folder.path());
        ASSERT_TRUE(writeFile(dir.filePath("Ticketprint.dll"), library));
        // A stale comp.dll shows that packaging replaces it.
        ASSERT_TRUE(writeFile(dir.filePath("comp.dll"), "an older pack"));

        EXPECT_EQ(packBeside(folder.path()), QString());

        const QByteArray packed = readFile(dir.filePath("comp.dll"));
        EXPECT_EQ(packed.left(2), QByteArray("\x78\x9c"));
        EXPECT_EQ(unpackLibrary(packed).library, library);
        // The source library must come through packaging unchanged.
        EXPECT_EQ(readFile(dir.filePath("Ticketprint.dll")), library);
    }
}

TEST(ComponentPackTest, PackagingWithoutTheLibraryReportsItAndWritesNothing)
{
    const QTemporaryDir folder;
    EXPECT_FALSE(packBeside(folder.path()).isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("comp.dll")));
}

}  // namespace
