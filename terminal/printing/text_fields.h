#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Fields of printed lines, counted in GBK bytes as the printer's columns are.

// Prefixed by (width - length) div 2 blanks; nothing added when the text fills the width.
QByteArray Centred(QByteArrayView gbkText, int width);

// Blanks appended up to width; a longer text stays whole ("%-ns").
QByteArray PaddedRight(QByteArrayView gbkText, int width);

// Blanks prepended up to width; a longer text stays whole (a text output's field width).
QByteArray PaddedLeft(QByteArrayView gbkText, int width);
