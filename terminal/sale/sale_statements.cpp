/*
 * Defines the SQL for sale lines in m_sales_t. Each Statement carries a name and two texts: the
 * first has CRLF breaks and, for the lock, SQL Server table hints, while the second is a
 * single-line plain form. The placeholder names match those bound in sale_line.cpp. saleStatements
 * gathers all eight in one list.
 */
#include "terminal/sale/sale_statements.h"

// Only the second text orders the lines by id; the first leaves the order to the server.
const Statement kSaleItemsSelect{
    u"SaleItemsSelect",
    u"select * from  m_sales_t where saleid=:A",
    u"select * from m_sales_t where saleid=:A order by id",
};

// Its eighteen placeholders are exactly the ones bindLine binds.
const Statement kSaleLineInsert{
    u"SaleLineInsert",
    u"INSERT INTO m_sales_t\r\n"
    u"  (id, goodid, spcode, spname, unit, dj, cb, sl, zk, je, zkje, POSID, macid, opid, sfcx, "
    u"saleid, sj, trtype)\r\n"
    u"VALUES\r\n"
    u"  (:id, :goodid, :spcode, :spname, :unit, :dj, :cb, :sl, :zk, :je, :zkje, :POSID, :macid, "
    u":opid, :sfcx, :saleid, :sj, :trtype)",
    u"INSERT INTO m_sales_t "
    u"(id, goodid, spcode, spname, unit, dj, cb, sl, zk, je, zkje, POSID, macid, opid, sfcx, "
    u"saleid, sj, trtype) VALUES "
    u"(:id, :goodid, :spcode, :spname, :unit, :dj, :cb, :sl, :zk, :je, :zkje, :POSID, :macid, "
    u":opid, :sfcx, :saleid, :sj, :trtype)",
};

// The embedded store's write bracket already holds the whole database.
const Statement kSaleLineLock{
    u"SaleLineLock",
    u"SELECT * FROM m_sales_t\r\n"
    u"WITH (UPDLOCK, ROWLOCK, HOLDLOCK)\r\n"
    u"WHERE\r\n"
    u"  id = :Old_id",
    u"SELECT * FROM m_sales_t WHERE id = :Old_id",
};

// SET includes id, so an edit may give the row a new key, while WHERE still finds it by :Old_id.
const Statement kSaleLineUpdate{
    u"SaleLineUpdate",
    u"UPDATE m_sales_t\r\n"
    u"SET\r\n"
    u"  id = :id, goodid = :goodid, spcode = :spcode, spname = :spname, unit = :unit, dj = :dj, "
    u"cb = :cb, sl = :sl, zk = :zk, je = :je, zkje = :zkje, POSID = :POSID, macid = :macid, "
    u"opid = :opid, sfcx = :sfcx, saleid = :saleid, sj = :sj, trtype = :trtype\r\n"
    u"WHERE\r\n"
    u"  id = :Old_id",
    u"UPDATE m_sales_t SET "
    u"id = :id, goodid = :goodid, spcode = :spcode, spname = :spname, unit = :unit, dj = :dj, "
    u"cb = :cb, sl = :sl, zk = :zk, je = :je, zkje = :zkje, POSID = :POSID, macid = :macid, "
    u"opid = :opid, sfcx = :sfcx, saleid = :saleid, sj = :sj, trtype = :trtype "
    u"WHERE id = :Old_id",
};

// Reads the row back under its possibly new id after the update.
const Statement kSaleLineRefresh{
    u"SaleLineRefresh",
    u"SELECT id, goodid, spcode, spname, unit, dj, cb, sl, zk, je, zkje, POSID, macid, opid, "
    u"sfcx, saleid, sj, trtype FROM m_sales_t\r\n"
    u"WHERE\r\n"
    u"  id = :id",
    u"SELECT id, goodid, spcode, spname, unit, dj, cb, sl, zk, je, zkje, POSID, macid, opid, "
    u"sfcx, saleid, sj, trtype FROM m_sales_t WHERE id = :id",
};

// Has the same effect as kDeleteSaleLine, but is keyed by :Old_id for the grid's deletion.
const Statement kSaleLineDelete{
    u"SaleLineDelete",
    u"DELETE FROM m_sales_t\r\n"
    u"WHERE\r\n"
    u"  id = :Old_id",
    u"DELETE FROM m_sales_t WHERE id = :Old_id",
};

const Statement kDeleteSaleLine{
    u"DeleteSaleLine",
    u" delete from m_sales_t where id= :id",
    u" delete from m_sales_t where id= :id",
};

// Matches by saleid, so it removes every line of the sale in one statement.
const Statement kCancelSaleLines{
    u"CancelSaleLines",
    u" delete from m_sales_t where saleid= :saleid",
    u" delete from m_sales_t where saleid= :saleid",
};

std::span<const Statement> saleStatements()
{
    // The array holds copies of the eight globals, made once on the first call, and the span stays
    // valid for the whole run.
    static const Statement all[] = {kSaleItemsSelect, kSaleLineInsert, kSaleLineLock,
                                    kSaleLineUpdate,  kSaleLineRefresh, kSaleLineDelete,
                                    kDeleteSaleLine,  kCancelSaleLines};
    return all;
}
