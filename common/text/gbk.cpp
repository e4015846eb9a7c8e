#include "common/text/gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstdint>

namespace gbk {

QByteArray encode(QStringView text)
{
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    QByteArray whole = encoder.encode(text);
    if (!encoder.hasError())
        return whole;

    // Encode per code point so that an unencodable one turns into exactly one '?'.
    encoder = QStringEncoder("GBK", QStringConverter::Flag::Stateless);
    QByteArray out;
    out.reserve(text.size() * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype width = (text[i].isHighSurrogate() && i + 1 < text.size()
                                 && text[i + 1].isLowSurrogate()) ? 2 : 1;
        const QStringView unit = text.mid(i, width);
        if (unit.front().unicode() < 0x80) {
            out.append(char(unit.front().unicode()));
        } else {
            QByteArray bytes = encoder.encode(unit);
            if (encoder.hasError() || bytes.isEmpty()) {
                // The converter keeps its error state; a fresh one serves the rest of the text.
                encoder = QStringEncoder("GBK", QStringConverter::Flag::Stateless);
                bytes = "?";
            }
            out.append(bytes);
        }
        i += width;
    }
    return out;
}

int characterBytes(QStringView character)
{
    if (character.isEmpty() || character.front().unicode() < 0x80)
        return 1;
    if (character.size() > 1)
        return int(encode(character).size());
    // Layout and drawing ask for every character of every line: remember the answers.
    thread_local std::array<std::uint8_t, 0x10000> known{};
    std::uint8_t &bytes = known[character.front().unicode()];
    if (bytes == 0)
        bytes = std::uint8_t(encode(character).size());
    return bytes;
}

QString decode(QByteArrayView bytes)
{
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

}  // namespace gbk
