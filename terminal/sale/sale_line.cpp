/*
 * Writes, edits, deletes and reads single rows of m_sales_t. The writers either bind a whole
 * SaleLine through bindLine or bind a single key through runWithId, and each checks requireOpen
 * before running. saleLineAt reads a row back from a snapshot by matching column headers, so the
 * column order of the select does not matter.
 */
#include "terminal/sale/sale_line.h"

#include "terminal/sale/line_ids.h"
#include "terminal/sale/sale_statements.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/store_values.h"
#include "terminal/session/tdm.h"

#include <QAbstractItemModel>
#include <QSqlQuery>

namespace {

// Binds the placeholders that the insert and the update share. The id is passed separately, so an
// insert can use a freshly issued id and an update can use the edited line's id. Money goes
// through moneyParameter, and sj goes through the connection dialect's date form.
void bindLine(Tdm &dm, QSqlQuery &query, const SaleLine &line, const QString &id)
{
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":goodid"), line.goodid);
    bindText(query, QStringLiteral(":spcode"), line.spcode);
    bindText(query, QStringLiteral(":spname"), line.spname);
    bindText(query, QStringLiteral(":unit"), line.unit);
    query.bindValue(QStringLiteral(":dj"), moneyParameter(line.dj));
    query.bindValue(QStringLiteral(":cb"), moneyParameter(line.cb));
    query.bindValue(QStringLiteral(":sl"), moneyParameter(line.sl));
    query.bindValue(QStringLiteral(":zk"), moneyParameter(line.zk));
    query.bindValue(QStringLiteral(":je"), moneyParameter(line.je));
    query.bindValue(QStringLiteral(":zkje"), moneyParameter(line.zkje));
    bindText(query, QStringLiteral(":POSID"), line.POSID);
    bindText(query, QStringLiteral(":macid"), line.macid);
    query.bindValue(QStringLiteral(":opid"), line.opid);
    bindText(query, QStringLiteral(":sfcx"), line.sfcx);
    query.bindValue(QStringLiteral(":saleid"), line.saleid);
    query.bindValue(QStringLiteral(":sj"), dateTimeParameter(dm.dialect(), line.sj));
    query.bindValue(QStringLiteral(":trtype"), line.trtype);
}

// Runs a statement that needs exactly one bound key, after checking that the store is open.
void runWithId(Tdm &dm, const Statement &statement, const QString &placeholder,
               const QString &value)
{
    requireOpen(dm);
    QSqlQuery query(dm.UniConnection1());
    prepareStatement(dm, query, statement);
    query.bindValue(placeholder, value);
    executeStatement(query);
}

// Finds the first column whose header matches the name, ignoring case. An unknown name gives an
// invalid QVariant, which reads as empty text or 0.
QVariant field(const QAbstractItemModel &lines, int row, const QString &name)
{
    for (int column = 0; column < lines.columnCount(); ++column) {
        if (lines.headerData(column, Qt::Horizontal).toString().compare(name, Qt::CaseInsensitive) == 0)
            return lines.index(row, column).data();
    }
    return {};
}

}  // namespace

QString postNewSaleLine(Tdm &dm, LineIds &ids, const SaleLine &line)
{
    requireOpen(dm);
    // The callback prepares the insert and binds the line under whatever id insertWithNewLineId
    // hands it; that id is what the function answers.
    return insertWithNewLineId(dm, ids, [&](QSqlQuery &query, const QString &id) {
        prepareStatement(dm, query, kSaleLineInsert);
        bindLine(dm, query, line, id);
    });
}

void postEditedSaleLine(Tdm &dm, const SaleLine &line, const QString &oldId)
{
    // The steps run in a fixed order: lock the row under its old id, update it, then read it back
    // by its new id. The update may change the id itself, which is why the lock and the WHERE use
    // oldId while the read-back uses line.id.
    runWithId(dm, kSaleLineLock, QStringLiteral(":Old_id"), oldId);

    QSqlQuery update(dm.UniConnection1());
    prepareStatement(dm, update, kSaleLineUpdate);
    bindLine(dm, update, line, line.id);
    // :Old_id picks the row, while :id, bound by bindLine from line.id, becomes its new key.
    update.bindValue(QStringLiteral(":Old_id"), oldId);
    executeStatement(update);

    runWithId(dm, kSaleLineRefresh, QStringLiteral(":id"), line.id);
}

void deleteSaleLine(Tdm &dm, const QString &id)
{
    // The same row delete as deleteSaleLineOfGrid, but through kDeleteSaleLine and its :id
    // placeholder.
    runWithId(dm, kDeleteSaleLine, QStringLiteral(":id"), id);
}

void deleteSaleLineOfGrid(Tdm &dm, const QString &id)
{
    runWithId(dm, kSaleLineDelete, QStringLiteral(":Old_id"), id);
}

void deleteSaleLines(Tdm &dm, const QString &saleNumber)
{
    // Removes every row carrying this sale number, however many there are.
    runWithId(dm, kCancelSaleLines, QStringLiteral(":saleid"), saleNumber);
}

SaleLine saleLineAt(const QAbstractItemModel &lines, int row)
{
    // A column missing from the snapshot yields empty text, and a missing money column yields
    // whatever readMoney makes of an invalid value.
    const auto text = [&](const char *name) { return field(lines, row, QLatin1String(name)).toString(); };
    const auto money = [&](const char *name) { return readMoney(field(lines, row, QLatin1String(name))); };
    return SaleLine{
        .id = text("id"),
        .goodid = text("goodid"),
        .spcode = text("spcode"),
        .spname = text("spname"),
        .unit = text("unit"),
        .dj = money("dj"),
        .cb = money("cb"),
        .sl = money("sl"),
        .zk = money("zk"),
        .je = money("je"),
        .zkje = money("zkje"),
        .POSID = text("POSID"),
        .macid = text("macid"),
        .opid = text("opid"),
        .sfcx = text("sfcx"),
        .saleid = text("saleid"),
        .sj = readDateTime(field(lines, row, QStringLiteral("sj"))),
        .trtype = field(lines, row, QStringLiteral("trtype")).toInt(),
    };
}
