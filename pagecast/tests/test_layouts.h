#pragma once

#include "pagecast/model/prepared_report.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files the tests build in their own temporary folders.
namespace pagecast::testing {

QString writeFile(const QString &folder, const QString &name, const QByteArray &content);

// An SQLite store with m_sales_d holding `sales` sales of `linesPerSale` lines each;
// line k of a sale sells k pieces at 1.5.
QString makeSalesStore(const QString &folder, int sales, int linesPerSale);

// A layout of one report page (after the data page) with the given bands and variables.
QByteArray layoutXml(const QString &pageAttributes, const QString &bands, const QString &variables = {},
                     const QString &dataPage = {});

// Texts of one page's text objects in drawing order.
QStringList pageTexts(const PreparedPage &page);

}  // namespace pagecast::testing
