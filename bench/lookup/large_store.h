#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A store of a big shop for benchmarks, in a program folder the till opens as it is: store.db
// with every table and index of the embedded store, and Link.ini naming it.
struct LargeStoreShape {
    int items = 100'000;
    // Every caseEvery-th item is also sold by the case under a case barcode of its own.
    int caseEvery = 4;
    int members = 1'000;
    int promotionLines = 10'000;
};

struct LargeStore {
    // The store, its warehouse and the terminal registered in m_poslist.
    QString macid;
    QString houseid;
    QString posid;
    QString hardid;
    // Codes the lookups find, to draw scans from.
    QStringList pieceBarcodes;
    QStringList caseBarcodes;
    QStringList memberCodes;
};

// Fills the folder in one transaction; nothing with the reason when the store cannot be made.
std::optional<LargeStore> buildLargeStore(const QString &programFolder,
                                          const LargeStoreShape &shape = {},
                                          QString *error = nullptr);
