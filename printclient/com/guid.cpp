/*
 * Converts between a Guid and its braced text form of 32 hex digits in groups of 8-4-4-4-12. parse
 * checks the length, braces, dash positions and hex digits before decoding the bytes big-endian
 * into data1 to data3 and in order into data4. toString writes the same layout in uppercase.
 */
#include "printclient/com/guid.h"

#include <cctype>

namespace com {

namespace {

// 32 hex digits, 4 dashes and 2 braces.
constexpr int kTextLength = 38;
// Indexes count the opening brace as 0: eight digits at 1 to 8, then a dash at 9, and so on.
constexpr int kDashes[] = {9, 14, 19, 24};

bool isDash(qsizetype index)
{
    for (const int dash : kDashes) {
        if (index == dash)
            return true;
    }
    return false;
}

}  // namespace

std::optional<Guid> Guid::parse(QStringView text)
{
    if (text.size() != kTextLength || text.front() != u'{' || text.back() != u'}')
        return std::nullopt;
    QByteArray hex;
    for (qsizetype i = 1; i < kTextLength - 1; ++i) {
        const QChar c = text[i];
        if (isDash(i)) {
            if (c != u'-')
                return std::nullopt;
            continue;
        }
        // Non-ASCII is rejected before toLatin1, and the unsigned char cast keeps isxdigit
        // defined.
        if (c.unicode() > 0x7F || !std::isxdigit(static_cast<unsigned char>(c.toLatin1())))
            return std::nullopt;
        hex.append(c.toLatin1());
    }
    // Exactly 32 checked hex digits, so there are 16 bytes and every index below is in range.
    const QByteArray bytes = QByteArray::fromHex(hex);
    Guid guid;
    // "{01234567-..." gives data1 0x01234567.
    guid.data1 = (std::uint32_t(std::uint8_t(bytes[0])) << 24) | (std::uint32_t(std::uint8_t(bytes[1])) << 16)
                 | (std::uint32_t(std::uint8_t(bytes[2])) << 8) | std::uint8_t(bytes[3]);
    guid.data2 = std::uint16_t((std::uint8_t(bytes[4]) << 8) | std::uint8_t(bytes[5]));
    guid.data3 = std::uint16_t((std::uint8_t(bytes[6]) << 8) | std::uint8_t(bytes[7]));
    // data4 takes bytes 8 to 15, so it covers the fourth and fifth groups.
    for (int i = 0; i < 8; ++i)
        guid.data4[i] = std::uint8_t(bytes[8 + i]);
    return guid;
}

QString Guid::toString() const
{
    // The first two data4 bytes make the fourth group, followed by the last dash.
    QString text = QStringLiteral("{%1-%2-%3-%4%5-")
                       .arg(data1, 8, 16, QChar(u'0'))
                       .arg(data2, 4, 16, QChar(u'0'))
                       .arg(data3, 4, 16, QChar(u'0'))
                       .arg(data4[0], 2, 16, QChar(u'0'))
                       .arg(data4[1], 2, 16, QChar(u'0'));
    for (int i = 2; i < 8; ++i)
        text += QStringLiteral("%1").arg(data4[i], 2, 16, QChar(u'0'));
    text += u'}';
    // parse accepts either case, so a round trip always comes back in uppercase.
    return text.toUpper();
}

}  // namespace com
