#pragma once

#include "common/money/currency.h"

#include <QDateTime>
#include <QString>

class LineIds;
class QAbstractItemModel;
class Tdm;

// One row of the working table as the till composes and edits it.
struct SaleLine {
    QString id;
    QString goodid;
    QString spcode;
    QString spname;
    QString unit;
    Currency dj;
    Currency cb;
    Currency sl;
    Currency zk;
    Currency je;
    Currency zkje;
    QString POSID;
    QString macid;
    QString opid;
    QString sfcx;
    QString saleid;
    QDateTime sj;
    int trtype = 0;
};

// Each of these commits on its own; a refused statement throws DatabaseError.

// Posts a new line under a new line id and answers the id.
QString postNewSaleLine(Tdm &dm, LineIds &ids, const SaleLine &line);
// Posts an edited line over the row that carried oldId.
void postEditedSaleLine(Tdm &dm, const SaleLine &line, const QString &oldId);
// The delete-line command: the line with this id.
void deleteSaleLine(Tdm &dm, const QString &id);
// The grid's own deletion of its current line.
void deleteSaleLineOfGrid(Tdm &dm, const QString &id);
// Cancelling a sale: every line under its number.
void deleteSaleLines(Tdm &dm, const QString &saleNumber);

// The line in a row of the sale-lines snapshot.
SaleLine saleLineAt(const QAbstractItemModel &lines, int row);
