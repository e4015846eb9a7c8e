/*
 * Fits GBK byte strings into fixed printer fields by adding blanks; each helper returns a new
 * array and never shortens a text that meets or exceeds the width.
 */
#include "terminal/printing/text_fields.h"

QByteArray Centred(QByteArrayView gbkText, int width)
{
    // Odd room rounds down: 13 bytes in 32 gives 9.
    const qsizetype blanks = gbkText.size() < width ? (width - gbkText.size()) / 2 : 0;
    return QByteArray(blanks, ' ') + gbkText.toByteArray();
}

QByteArray PaddedRight(QByteArrayView gbkText, int width)
{
    const qsizetype blanks = gbkText.size() < width ? width - gbkText.size() : 0;
    return gbkText.toByteArray() + QByteArray(blanks, ' ');
}

QByteArray PaddedLeft(QByteArrayView gbkText, int width)
{
    const qsizetype blanks = gbkText.size() < width ? width - gbkText.size() : 0;
    return QByteArray(blanks, ' ') + gbkText.toByteArray();
}
