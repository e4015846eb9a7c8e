#include "terminal/sale/lookup_statements.h"

#include <array>

// SQL Server ignores trailing blanks when it compares codes; the embedded store trims the typed
// code instead of the column, so the code and barcode indexes still serve the lookup. A partner
// may have a price for every item: its lookups go through the codes first (the embedded store's
// cross join keeps that order), never through all of the partner's prices.

const Statement kStorePieceItem{
    u"StorePieceItem",
    u"select a.*,b.goods_name name  ,b.goods_bar ,b.goods_code code ,b.goods_unit1,b.goods_unit2,"
    u"b.goods_num from m_goods a ,goods b "
    u" where  macid=:a  and  a.goods_id=b.id and b.goods_stop=0 and (   b.goods_code=:code or "
    u"b.goods_bar=:barcode )",
    u"select a.*,b.goods_name name ,b.goods_bar ,b.goods_code code ,b.goods_unit1,b.goods_unit2,"
    u"b.goods_num from m_goods a ,goods b "
    u"where macid=:a and a.goods_id=b.id and b.goods_stop=0 and ( b.goods_code=rtrim(:code,' ') "
    u"or b.goods_bar=rtrim(:barcode,' ') )"};

const Statement kStoreCaseItem{
    u"StoreCaseItem",
    u"select a.*,b.goods_name name ,b.goods_bigbar ,b.goods_code code ,b.goods_unit1,b.goods_unit2,"
    u"b.goods_num from m_goods a ,goods b "
    u" where  macid=:a  and  a.goods_id=b.id and b.goods_stop=0 and ( b.goods_bigbar=:barcode )",
    u"select a.*,b.goods_name name ,b.goods_bigbar ,b.goods_code code ,b.goods_unit1,b.goods_unit2,"
    u"b.goods_num from m_goods a ,goods b "
    u"where macid=:a and a.goods_id=b.id and b.goods_stop=0 and "
    u"( b.goods_bigbar=rtrim(:barcode,' ') )"};

const Statement kPartnerPieceItem{
    u"PartnerPieceItem",
    u"select a.*,b.goods_name name  ,b.goods_bar ,b.goods_code code ,b.goods_unit1,b.goods_unit2,"
    u"b.goods_num from conacts_goods a ,goods b "
    u" where a.con_id=:uid and  a.goods_id=b.id and b.goods_stop=0 and (   b.goods_code=:code or "
    u"b.goods_bar=:code )",
    u"select a.*,b.goods_name name ,b.goods_bar ,b.goods_code code ,b.goods_unit1,b.goods_unit2,"
    u"b.goods_num from goods b cross join conacts_goods a "
    u"where a.con_id=:uid and a.goods_id=b.id and b.goods_stop=0 and "
    u"( b.goods_code=rtrim(:code,' ') or b.goods_bar=rtrim(:code,' ') )"};

const Statement kPartnerCaseItem{
    u"PartnerCaseItem",
    u"select a.*,b.goods_name name  ,b.goods_bar ,b.goods_code code ,b.goods_unit1,b.goods_unit2,"
    u"b.goods_num,b.goods_bigbar from conacts_goods a ,goods b "
    u" where a.con_id=:uid and  a.goods_id=b.id and b.goods_stop=0 and ( b.goods_code=:code or "
    u"b.goods_bigbar=:code )",
    u"select a.*,b.goods_name name ,b.goods_bar ,b.goods_code code ,b.goods_unit1,b.goods_unit2,"
    u"b.goods_num,b.goods_bigbar from goods b cross join conacts_goods a "
    u"where a.con_id=:uid and a.goods_id=b.id and b.goods_stop=0 and "
    u"( b.goods_code=rtrim(:code,' ') or b.goods_bigbar=rtrim(:code,' ') )"};

const Statement kItemStock{
    u"ItemStock",
    u"select * from  produits where goods_id=:a and house_id=:b",
    u"select * from  produits where goods_id=:a and house_id=:b"};

// rq_e holds the last day as date text; the end moment is compared as a day number so that a
// promotion ending at this very second no longer runs.
const Statement kPiecePromotion{
    u"PiecePromotion",
    u"select cxj from m_cxsetup a ,m_xscx b where a.id =b.id and b.macid =:A and goods_id =:B and "
    u"cast(convert(char(10),rq_e,120) +' '+time_e+':0' as datetime)>getdate()",
    u"select cxj from m_cxsetup a ,m_xscx b where a.id =b.id and b.macid =:A and goods_id =:B and "
    u"julianday(substr(rq_e,1,10)||' '||time_e||':00')>julianday(getdate())"};

const Statement kCasePromotion{
    u"CasePromotion",
    u"select bcxj from m_cxsetup a ,m_xscx b where a.id =b.id and b.macid =:A and goods_id =:B and "
    u"cast(convert(char(10),rq_e,120) +' '+time_e+':0' as datetime)>getdate()",
    u"select bcxj from m_cxsetup a ,m_xscx b where a.id =b.id and b.macid =:A and goods_id =:B and "
    u"julianday(substr(rq_e,1,10)||' '||time_e||':00')>julianday(getdate())"};

const Statement kGroupPrice{
    u"GroupPrice",
    u"select a.*,b.goods_bar, b.goods_bigbar  from m_goods a,goods b where a.goods_id=b.id and  "
    u"a.goods_id=:a and macid=:b",
    u"select a.*,b.goods_bar, b.goods_bigbar  from m_goods a,goods b where a.goods_id=b.id and  "
    u"a.goods_id=:a and macid=:b"};

const Statement kItemErrorInsert{
    u"ItemErrorInsert",
    u"insert into m_errlog (barcode,code,errmsg,login_id,login_name,ru_date,ru_datetime) "
    u"values (:barcode,:code,:errmsg,:login_id,:login_name,:ru_date,:ru_datetime)",
    u"insert into m_errlog (barcode,code,errmsg,login_id,login_name,ru_date,ru_datetime) "
    u"values (:barcode,:code,:errmsg,:login_id,:login_name,:ru_date,:ru_datetime)"};

std::span<const Statement> lookupStatements()
{
    static const std::array all{
        kStorePieceItem, kStoreCaseItem, kPartnerPieceItem, kPartnerCaseItem, kItemStock,
        kPiecePromotion, kCasePromotion, kGroupPrice,       kItemErrorInsert,
    };
    return all;
}
