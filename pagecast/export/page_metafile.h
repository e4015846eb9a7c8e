#pragma once

#include "pagecast/model/prepared_report.h"

#include <QByteArray>
#include <QSize>

namespace pagecast {

// The metafile's size: the page in pixels at 96 per inch, enlarged by 1/0.95 and rounded,
// as the print component expects to stretch it onto the paper.
QSize metafileSizeFor(const PreparedPage &page);

// The page drawn as an enhanced metafile, items in drawing order, at one logical unit per pixel.
QByteArray pageMetafile(const PreparedPage &page);

}  // namespace pagecast
