/*
 * The page file packer is tested against byte layouts and zlib itself. The tests check header,
 * name and trailer bytes, and compare the deflate body with zlib's own output. They round-trip
 * sizes up to 300000, pass a plain metafile through, and expect one ReadError per kind of damaged
 * member. They also skip optional header fields and have the gzip command-line tool test and
 * unpack a written file.
 */
#include "common/pagefile/page_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

namespace {

// Each int is cut to a char, so values up to 0xFF give the exact bytes.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

// Text that compresses well but is not trivial, the shape of a real page.
QByteArray samplePage(int size)
{
    // Varying numbers separated by " EMR ", cut to exactly `size` bytes.
    QByteArray out;
    for (int i = 0; out.size() < size; ++i)
        out.append(QByteArray::number(i * 7919 % 1000)).append(" EMR ");
    out.truncate(size);
    return out;
}

QByteArray zlibDeflateBody(const QByteArray &data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray stream(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(stream.data()), &size,
              reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()),
              Z_DEFAULT_COMPRESSION);
    stream.truncate(qsizetype(size));
    // compress2 wraps the body in a 2-byte header and a 4-byte Adler trailer; mid(2, size - 6)
    // leaves only the body.
    return stream.mid(2, stream.size() - 6);  // drop the 78 9C header and the Adler trailer
}

QByteArray ordinaryGzip(const QByteArray &data)
{
    z_stream s{};
    // Window bits 16 + MAX_WBITS make zlib write its own gzip wrapper, whose time field holds no
    // Adler-32.
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&s, uLong(data.size())) + 32), Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    s.avail_in = uInt(data.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.truncate(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}

TEST(PageFileWrite, HeaderAndTrailerCarryAdlerNameCrcAndSize)
{
    const QByteArray packed = pagefile::compress("123456789", "/srv/out/3_daily_1234567");

    // Adler-32 of "123456789" is 091E01DE (big-endian in the time field), CRC-32 is CBF43926.
    EXPECT_EQ(packed.left(10), bytes({0x1F, 0x8B, 0x08, 0x08, 0x09, 0x1E, 0x01, 0xDE, 0x00, 0x00}));
    // The name starts after the 10-byte header: 24 characters plus its zero make 25 bytes.
    EXPECT_EQ(packed.mid(10, 25), QByteArray("/srv/out/3_daily_1234567") + '\0');
    EXPECT_EQ(packed.right(8), bytes({0x26, 0x39, 0xF4, 0xCB, 0x09, 0x00, 0x00, 0x00}));
}

TEST(PageFileWrite, NameFieldForms)
{
    const struct {
        QByteArray name;
        QByteArray field;
    } cases[] = {
        {"", QByteArray("1", 2)},
        {"1_a.b_77", QByteArray("1_a.b_77", 9)},
        {QByteArray("cut\0here", 8), QByteArray("cut", 4)},
    };
    for (const auto &c : cases) {
        const QByteArray packed = pagefile::compress("x", c.name);
        EXPECT_EQ(packed.mid(10, c.field.size()), c.field) << c.name.constData();
    }
}

TEST(PageFileWrite, BodyIsRawDeflateAtTheDefaultLevel)
{
    const QByteArray page = samplePage(40000);
    const QByteArray packed = pagefile::compress(page, "p");
    // The body starts after the 10-byte header plus "p" and its zero.
    const qsizetype bodyAt = 10 + 2;
    EXPECT_EQ(packed.mid(bodyAt, packed.size() - bodyAt - 8), zlibDeflateBody(page));
}

TEST(PageFileRead, RoundTripsAnySize)
{
    // Size 0 covers empty input; 300000 needs many 64 KiB output passes.
    for (const int size : {0, 1, 9, 65536, 300000}) {
        const QByteArray page = samplePage(size);
        const pagefile::ReadResult result = pagefile::read(pagefile::compress(page, "p"));
        ASSERT_TRUE(result.ok()) << size << " " << pagefile::describe(result.error).toStdString();
        EXPECT_EQ(result.data, page) << size;
    }
}

TEST(PageFileRead, PlainMetafilePassesThrough)
{
    // The first byte is 0x01, not 0x1F, so the bytes are not taken as packed.
    const QByteArray emf = bytes({0x01, 0, 0, 0, 0x6C, 0, 0, 0}) + QByteArray(100, 'e');
    EXPECT_FALSE(pagefile::isCompressed(emf));
    const pagefile::ReadResult result = pagefile::read(emf);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.data, emf);
}

TEST(PageFileRead, RefusesBrokenOrForeignMembers)
{
    const QByteArray page = samplePage(5000);
    const QByteArray good = pagefile::compress(page, "/out/1_r_5");
    using Edit = std::function<QByteArray(QByteArray)>;
    // Byte 7 lies in the Adler field, size - 8 is the first CRC byte, size - 4 is the low size
    // byte and size - 1 the high one. 0x28 keeps the name flag and adds a reserved bit. left(14)
    // with eight 'x' leaves the name "/out" with no zero before the trailer.
    const struct {
        const char *what;
        Edit edit;
        pagefile::ReadError expected;
    } cases[] = {
        {"ordinary gzip with a time stamp", [&](QByteArray) { return ordinaryGzip(page); },
         pagefile::ReadError::ChecksumMismatch},
        {"wrong Adler in the time field", [](QByteArray b) { b[7] = char(b[7] ^ 1); return b; },
         pagefile::ReadError::ChecksumMismatch},
        {"wrong CRC", [](QByteArray b) { b[b.size() - 8] = char(b[b.size() - 8] ^ 1); return b; },
         pagefile::ReadError::TrailerMismatch},
        {"size too small", [](QByteArray b) { b[b.size() - 4] = char(b[b.size() - 4] - 1); return b; },
         pagefile::ReadError::TrailerMismatch},
        {"implausible size", [](QByteArray b) { b[b.size() - 1] = char(0x7F); return b; },
         pagefile::ReadError::TooLarge},
        {"reserved flag", [](QByteArray b) { b[3] = char(0x28); return b; },
         pagefile::ReadError::UnsupportedHeader},
        {"header only", [](QByteArray b) { return b.left(12); }, pagefile::ReadError::Truncated},
        {"name without end", [](QByteArray b) { return b.left(14) + QByteArray(8, 'x'); },
         pagefile::ReadError::Truncated},
        {"deflate data cut short", [](QByteArray b) { return b.left(b.size() / 2) + b.right(8); },
         pagefile::ReadError::CorruptData},
        {"garbage after the deflate data", [](QByteArray b) { return b.insert(b.size() - 8, "zz"); },
         pagefile::ReadError::CorruptData},
    };
    for (const auto &c : cases) {
        const pagefile::ReadResult result = pagefile::read(c.edit(good));
        EXPECT_EQ(result.error, c.expected) << c.what;
        // Every failure also leaves the data empty.
        EXPECT_TRUE(result.data.isEmpty()) << c.what;
    }
}

TEST(PageFileRead, SkipsOptionalHeaderFields)
{
    // Extra field and comment are not written by us but are valid gzip; the Adler still rules.
    const QByteArray page = samplePage(700);
    const QByteArray packed = pagefile::compress(page, "n");
    QByteArray withExtras = packed.left(10);
    // Name, extra and comment flags; gzip orders the fields as extra (length 3, "abc"), name,
    // comment, and the Adler in bytes 4 to 7 is kept.
    withExtras[3] = char(0x08 | 0x04 | 0x10);
    withExtras += bytes({3, 0, 'a', 'b', 'c'});
    withExtras += packed.mid(10, 2);  // the name "n" and its zero
    withExtras += QByteArray("comment", 8);
    withExtras += packed.mid(12);
    const pagefile::ReadResult result = pagefile::read(withExtras);
    ASSERT_TRUE(result.ok()) << pagefile::describe(result.error).toStdString();
    EXPECT_EQ(result.data, page);
}

TEST(PageFileRead, GzipToolReadsWrittenFile)
{
    // The test is skipped where no gzip executable is found on the path.
    const QString gzipTool = QStandardPaths::findExecutable("gzip");
    if (gzipTool.isEmpty())
        GTEST_SKIP() << "gzip not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray page = samplePage(120000);
    const QString path = dir.filePath("1_daily_42.emf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name field carries the full path without extension, encoded for the file system.
    file.write(pagefile::compress(page, QFile::encodeName(dir.filePath("1_daily_42"))));
    file.close();

    QProcess test;
    // gzip -t checks the member's CRC-32 and size, so a written file must pass as ordinary gzip.
    test.start(gzipTool, {"-t", path});
    ASSERT_TRUE(test.waitForFinished());
    EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardError().toStdString();

    QProcess unpack;
    // -dc writes the unpacked bytes to standard output, which must equal the page byte for byte.
    unpack.start(gzipTool, {"-dc", path});
    ASSERT_TRUE(unpack.waitForFinished());
    EXPECT_EQ(unpack.exitCode(), 0);
    EXPECT_EQ(unpack.readAllStandardOutput(), page);
}

}  // namespace
