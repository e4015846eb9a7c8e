#include "terminal/identity/hardware_id.h"

#include "common/text/gbk.h"

namespace {

constexpr qsizetype kBlockSize = 512;
constexpr qsizetype kSerialOffset = 20;
constexpr qsizetype kSerialBytes = 20;

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20 || c.category() == QChar::Other_Control;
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

QString ReadHardwareId(const DiskIdentify &disk)
{
    const std::optional<QByteArray> block = disk.identify();
    const QString serial = block ? SerialFromIdentifyBlock(*block) : QString();
    // The id is bound as a statement parameter: an unreadable one is the empty text, never NULL.
    return serial.isEmpty() ? QStringLiteral("") : serial;
}
