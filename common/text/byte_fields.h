#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

// Fields of printed lines, on text already in GBK.
// Prefixed by (width - length) div 2 blanks; nothing added when the text fills the width.
QByteArray Centred(QByteArrayView gbkText, int width);

// Blanks appended up to width; a longer text stays whole ("%-ns").
QByteArray PaddedRight(QByteArrayView gbkText, int width);

// Blanks prepended up to width; a longer text stays whole (a text output's field width).
QByteArray PaddedLeft(QByteArrayView gbkText, int width);
