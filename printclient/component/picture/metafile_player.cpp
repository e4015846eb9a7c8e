/*
 * Plays a metafile in two passes over the same bytes with the decoder its signature selects: first
 * with a sink that ignores every command, so a broken picture is found before anything is drawn,
 * then with a GdiPlayer as the sink.
 */
#include "printclient/component/picture/metafile_player.h"

#include "printclient/component/picture/emf_decoder.h"
#include "printclient/component/picture/gdi_player.h"
#include "printclient/component/picture/wmf_decoder.h"

namespace ticketprint {

QString playMetafile(QPainter *painter, QByteArrayView data, const QRect &target)
{
    using namespace gdi;
    const auto decode = looksLikeEmf(data) ? decodeEmf : looksLikePlaceableWmf(data) ? decodeWmf : nullptr;
    if (!decode)
        return QStringLiteral("page picture is not a metafile");

    MetafileHeader header;
    const QString error = decode(data, header, [](const Command &) {});
    if (!error.isEmpty())
        return error;
    // A frame with zero, negative or NaN size cannot be stretched, so the checked picture is
    // accepted but not drawn.
    if (!painter || target.isEmpty() || !(header.frame.width() > 0) || !(header.frame.height() > 0))
        return {};

    GdiPlayer player(*painter, header, target);
    decode(data, header, std::ref(player));
    return {};
}

}  // namespace ticketprint
