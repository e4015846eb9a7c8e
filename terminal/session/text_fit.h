#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Receipt columns count GBK bytes: a Chinese character takes two, as on the printer.
// A cut may fall inside a character; the bytes are kept as they are.

// The last n bytes of the text, padded on the right with blanks to exactly n bytes.
QByteArray FitLeft(const QString &text, int n);
// The last n bytes of the text, padded on the left with blanks to exactly n bytes.
QByteArray FitRight(const QString &text, int n);

// The integer in digits, rewritten without leading zeros or sign and left-padded with pad
// until it is n bytes long; never cut. Nothing when digits is not an integer.
std::optional<QString> PadNumber(const QString &pad, const QString &digits, int n);
