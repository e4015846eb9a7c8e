/*
 * Tests that Guid::parse reads the braced registry form in either case, that toString writes it
 * back in upper case, and that malformed text is refused.
 */
#include "printclient/com/guid.h"

#include <gtest/gtest.h>

namespace com {
namespace {

TEST(Guid, ReadsAndWritesTheRegistryForm)
{
    const std::optional<Guid> guid = Guid::parse(u"{5e92d3a8-C147-4b0e-9F26-1ad84c7e3b60}");
    ASSERT_TRUE(guid);
    EXPECT_EQ(guid->data1, 0x5E92D3A8u);
    EXPECT_EQ(guid->data2, 0xC147u);
    EXPECT_EQ(guid->data3, 0x4B0Eu);
    EXPECT_EQ(guid->data4[0], 0x9F);
    EXPECT_EQ(guid->data4[7], 0x60);
    EXPECT_EQ(guid->toString(), QStringLiteral("{5E92D3A8-C147-4B0E-9F26-1AD84C7E3B60}"));
    // Parsing the written text gives the same value, so the two forms round-trip.
    EXPECT_EQ(Guid::parse(guid->toString()), guid);
}

TEST(Guid, RefusesMalformedText)
{
    // The cases are empty text, no braces, a short last group, a non-hex digit, a misplaced
    // hyphen, and no closing brace.
    for (const char16_t *text : {u"", u"5E92D3A8-C147-4B0E-9F26-1AD84C7E3B60",
                                 u"{5E92D3A8-C147-4B0E-9F26-1AD84C7E3B6}",
                                 u"{5E92D3A8-C147-4B0E-9F26-1AD84C7E3B6G}",
                                 u"{5E92D3A8C147-4B0E-9F26-1AD84C7E3B60-}",
                                 u"{5E92D3A8-C147-4B0E-9F26-1AD84C7E3B60"}) {
        EXPECT_FALSE(Guid::parse(QStringView(text))) << QString::fromUtf16(text).toStdString();
    }
}

}  // namespace
}  // namespace com
