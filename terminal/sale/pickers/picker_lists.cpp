/*
 * Runs the two picker statements on the session's first connection, calling requireOpen first, and
 * hands back each result as a snapshot model.
 */
#include "terminal/sale/pickers/picker_lists.h"

#include "terminal/sale/pickers/picker_statements.h"
#include "terminal/sale/snapshot_model.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/tdm.h"

#include <QSqlQuery>
#include <QStandardItemModel>

std::unique_ptr<QStandardItemModel> searchStoreItems(Tdm &dm, const QString &macid,
                                                     const QString &text)
{
    requireOpen(dm);
    // "z" or "Z" binds the bare "%", so every item of the store matches; any other text, for
    // example "kkkl", is bound as "%kkkl%" for a contains match.
    const bool everything = text == QStringLiteral("z") || text == QStringLiteral("Z");
    QSqlQuery UniQuery1(dm.UniConnection1());
    prepareStatement(dm, UniQuery1, kItemPickerSearch);
    bindText(UniQuery1, QStringLiteral(":c"),
             everything ? QStringLiteral("%") : QStringLiteral("%") + text + QStringLiteral("%"));
    bindText(UniQuery1, QStringLiteral(":e"), macid);
    executeStatement(UniQuery1);
    return takeSnapshot(UniQuery1);
}

std::unique_ptr<QStandardItemModel> loadTradingPartners(Tdm &dm)
{
    requireOpen(dm);
    QSqlQuery UniQuery1(dm.UniConnection1());
    prepareStatement(dm, UniQuery1, kPartnerPickerList);
    executeStatement(UniQuery1);
    return takeSnapshot(UniQuery1);
}
