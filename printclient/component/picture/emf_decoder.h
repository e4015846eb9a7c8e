#pragma once

#include "printclient/component/picture/gdi_command.h"

#include <QByteArrayView>
#include <QString>

// Enhanced metafiles: the records the report console writes, and the few close relatives other
// programs use for the same drawings; records of any other kind are passed over.
namespace ticketprint::gdi {

// True when the bytes start with an enhanced metafile's header record.
bool looksLikeEmf(QByteArrayView data);

// Reads the header into `header`, then hands the records to `sink` in order. Answers the error
// text at the first record that does not fit the bytes; the sink has had the records before it.
QString decodeEmf(QByteArrayView data, MetafileHeader &header, const CommandSink &sink);

}  // namespace ticketprint::gdi
