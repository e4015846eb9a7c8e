/*
 * Checks that GBK encoding and decoding round-trip, that a character GBK lacks becomes a single
 * '?', and that the cached per-character byte count matches a fresh encoding.
 */
#include "common/text/gbk.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *utf8;
    QByteArray gbk;
};

TEST(Gbk, EncodesAndDecodesRoundTrip)
{
    const Case cases[] = {
        {"abc 123", QByteArray("abc 123")},
        {"中文", QByteArray::fromHex("d6d0cec4")},
        {"销售单号:", QByteArray::fromHex("cffacadbb5a5bac53a")},
        {"", QByteArray()},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(gbk::encode(text), c.gbk) << c.utf8;
        EXPECT_EQ(gbk::decode(c.gbk), text) << c.utf8;
    }
}

TEST(Gbk, UnencodableCharacterBecomesOneQuestionMark)
{
    // The emoji is a surrogate pair, yet it yields one '?', not two.
    EXPECT_EQ(gbk::encode(QString::fromUtf8("a😀b")), QByteArray("a?b"));
    EXPECT_EQ(gbk::encode(QString::fromUtf8("ก中")), QByteArray("?") + QByteArray::fromHex("d6d0"));
}

TEST(Gbk, CharacterBytesAgreeWithTheEncoding)
{
    const struct {
        const char *utf8;
        int bytes;
    } cases[] = {{"a", 1}, {" ", 1}, {"中", 2}, {"￥", 2}, {"ก", 1}, {"😀", 1}};
    for (const auto &c : cases) {
        const QString character = QString::fromUtf8(c.utf8);
        EXPECT_EQ(gbk::characterBytes(character), c.bytes) << c.utf8;
        // The second call reads the cache for single-unit characters; the emoji, two units long,
        // is encoded each time.
        EXPECT_EQ(gbk::characterBytes(character), gbk::encode(character).size()) << c.utf8;  // cached
    }
}

}  // namespace
