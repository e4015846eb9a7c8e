#pragma once

#include "printclient/component/picture/gdi_command.h"

#include <QByteArrayView>
#include <QString>

// Placeable Windows metafiles, the older format page pictures may still come in: the common
// drawing records only; records of any other kind are passed over.
namespace ticketprint::gdi {

// True when the bytes start with a placeable metafile's key.
bool looksLikePlaceableWmf(QByteArrayView data);

// As decodeEmf: fills `header`, hands the records to `sink`, answers the first error.
QString decodeWmf(QByteArrayView data, MetafileHeader &header, const CommandSink &sink);

}  // namespace ticketprint::gdi
