#pragma once

#include <memory>

class QSqlQuery;
class QStandardItemModel;

// Every row of an executed query copied into a plain model whose column headers are the
// query's field names; the query is finished afterwards, so nothing stays open on the
// connection while a grid shows the rows.
std::unique_ptr<QStandardItemModel> takeSnapshot(QSqlQuery &query);
