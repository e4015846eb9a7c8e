#include "pagecast/engine/page_budget.h"

#include "pagecast/expr/report_error.h"
#include "pagecast/model/request_limits.h"

namespace pagecast {

namespace {

// Generous figures for an item's structures and records, a text line's string and its
// drawing record, and a character held and drawn.
constexpr std::int64_t kItemBytes = 256;
constexpr std::int64_t kLineBytes = 96;
constexpr std::int64_t kCharacterBytes = 6;
// A picture is drawn as 24-bit rows after a 32-bit copy; held, it is shared between pages.
constexpr std::int64_t kPixelBytes = 7;

std::int64_t heldBytes(const PageItem &item)
{
    std::int64_t bytes = kItemBytes;
    if (const auto *text = std::get_if<TextItem>(&item)) {
        bytes += 2 * std::int64_t(text->cellText.size());
        for (const QString &line : text->lines)
            bytes += kLineBytes + kCharacterBytes * line.size();
    }
    return bytes;
}

std::int64_t pictureBytes(const PageItem &item)
{
    const auto *picture = std::get_if<PictureItem>(&item);
    return picture ? kPixelBytes * picture->image.width() * picture->image.height() : 0;
}

[[noreturn]] void refuse(const QString &message)
{
    throw ReportError(limits::kErrorKind, message);
}

}  // namespace

std::int64_t PageBudget::drawnBytes(const PageItem &item)
{
    return heldBytes(item) + pictureBytes(item);
}

void PageBudget::requireBandFits(std::int64_t bytes, const QString &bandName)
{
    if (bytes > limits::kPageBytes)
        refuse(QStringLiteral("Band %1 holds more than %2").arg(bandName, limits::mebibytes(limits::kPageBytes)));
}

void PageBudget::startPage()
{
    if (++pages_ > limits::kPages)
        refuse(QStringLiteral("More than %1 pages").arg(limits::kPages));
    pageBytes_ = 0;
}

void PageBudget::add(const PageItem &item)
{
    pagesBytes_ += heldBytes(item);
    pageBytes_ += drawnBytes(item);
    if (pageBytes_ > limits::kPageBytes)
        refuse(QStringLiteral("Page %1 holds more than %2").arg(pages_).arg(limits::mebibytes(limits::kPageBytes)));
    if (pagesBytes_ > limits::kPagesBytes)
        refuse(QStringLiteral("The pages hold more than %1").arg(limits::mebibytes(limits::kPagesBytes)));
}

}  // namespace pagecast
