#include "terminal/identity/hardware_id.h"

#include "common/text/gbk.h"

#include <algorithm>

namespace {

constexpr qsizetype kBlockSize = 512;
constexpr qsizetype kSerialOffset = 20;
constexpr qsizetype kSerialBytes = 20;

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20 || c.category() == QChar::Other_Control;
}

bool isBlankOrControlByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
}

QString trimBlanksAndControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace

QString SerialFromIdentifyBlock(QByteArrayView block)
{
    if (block.size() != kBlockSize)
        return {};
    // ATA strings put the first character of each word in its high byte.
    QByteArray serial(kSerialBytes, '\0');
    for (qsizetype i = 0; i < kSerialBytes; i += 2) {
        serial[i] = block[kSerialOffset + i + 1];
        serial[i + 1] = block[kSerialOffset + i];
    }
    const qsizetype zero = serial.indexOf('\0');
    if (zero >= 0)
        serial.truncate(zero);
    return trimBlanksAndControls(gbk::decode(serial));
}

QString SerialFromText(QByteArrayView text)
{
    const qsizetype zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    // The line end and padding of a system file must not take the room of serial characters.
    while (!text.isEmpty() && isBlankOrControlByte(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlankOrControlByte(text.back()))
        text.chop(1);
    return trimBlanksAndControls(gbk::decode(text.first(std::min(text.size(), kSerialBytes))));
}

QString ReadHardwareId(const DiskIdentify &disk)
{
    const std::optional<QByteArray> block = disk.identify();
    QString serial = block ? SerialFromIdentifyBlock(*block) : QString();
    if (serial.isEmpty())
        serial = SerialFromText(disk.readableSerial());
    // The id is bound as a statement parameter: an unreadable one is the empty text, never NULL.
    return serial.isEmpty() ? QStringLiteral("") : serial;
}
