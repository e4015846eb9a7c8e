#pragma once

#include "terminal/printing/print_devices.h"
#include "terminal/printing/print_outcome.h"
#include "terminal/printing/print_settings.h"

#include <QByteArray>
#include <QString>

// Raw text mode: an ESC/POS preamble sent straight to the port, then the printout's bytes
// through a text output on Printport, or on "outputp.txt" in the program folder when
// Printport is empty.

inline const QString kOutputFileName = QStringLiteral("outputp.txt");
// Written exactly so, this name skips the preamble.
inline const QString kPlainParallelPort = QStringLiteral("LPT1:");

constexpr int kPortQueueSize = 10;
constexpr int kPortBaudRate = 9600;

// Initialise, double-byte mode with all attributes off, code table 0, double-byte mode,
// initialise again; each one write.
const QList<QByteArray> &PortPreamble();

bool PreambleApplies(const QString &Printport);

// Opens the port, writes the preamble and closes it.
PrintOutcome SendPortPreamble(PrintDevices &devices, const QString &Printport);

// The text output a raw printout goes to.
QString RawOutputPath(const PrintSettings &settings);

// The whole raw text job: the preamble where it applies, then the text written to the output,
// which is created or emptied, flushed and closed.
PrintOutcome PrintRawText(PrintDevices &devices, const PrintSettings &settings,
                          QByteArrayView text);
