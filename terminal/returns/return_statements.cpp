#include "terminal/returns/return_statements.h"

#include <array>

const Statement kReturnedSaleRows{
    u"ReturnedSaleRows",
    u"select * from m_sales_d where saleid=:code",
    u"select * from m_sales_d where saleid=:code order by id"};

// Lowers only a quantity that stays at or above zero: the row it leaves alone tells the commit
// that another till has returned the same goods meanwhile.
const Statement kLowerReturnable{
    u"LowerReturnable",
    u"update m_sales_d set backnum=backnum - :a where id=:b and backnum>=:a2",
    u"update m_sales_d set backnum=backnum - :a where id=:b and backnum>=:a2"};

// The row appended to the empty selection "select * from m_sales_d where 1=2", with the fields
// the return sets; backnum stays unset.
const Statement kInsertReturnRow{
    u"InsertReturnRow",
    u"insert into m_sales_d (saleid,id,macid,posid,workid,goodid,spcode,spname,unit,cb,dj,sl,"
    u"je,optime,sj,uflag,zk,zkje,sfcx) values (:saleid,:id,:macid,:posid,:workid,:goodid,"
    u":spcode,:spname,:unit,:cb,:dj,:sl,:je,:optime,:sj,0,0,0,:sfcx)",
    u"insert into m_sales_d (saleid,id,macid,posid,workid,goodid,spcode,spname,unit,cb,dj,sl,"
    u"je,optime,sj,uflag,zk,zkje,sfcx) values (:saleid,:id,:macid,:posid,:workid,:goodid,"
    u":spcode,:spname,:unit,:cb,:dj,:sl,:je,:optime,:sj,0,0,0,:sfcx)"};

const Statement kSubtractReturnFromTerminal{
    u"SubtractReturnFromTerminal",
    u" update m_poslist set currm=currm - :cu,backm=backm + :d ,backnums=backnums +:e  "
    u"where hardid=:a",
    u" update m_poslist set currm=currm - :cu,backm=backm + :d ,backnums=backnums +:e  "
    u"where hardid=:a"};

// The embedded store keeps the business date as 'yyyy-MM-dd HH:mm:ss' text.
const Statement kAddReturnToDay{
    u"AddReturnToDay",
    u" update m_mac_daysum_info set sales=isnull(sales,0) - :e ,backnums=isnull(backnums,0) +:x "
    u",backm=isnull(backm,0)+:m  where workid=:b and  hardid=:c and dateno=:d",
    u" update m_mac_daysum_info set sales=ifnull(sales,0) - :e ,backnums=ifnull(backnums,0) +:x "
    u",backm=ifnull(backm,0)+:m  where workid=:b and  hardid=:c and dateno=datetime(:d)"};

const Statement kInsertReturnPayment{
    u"InsertReturnPayment",
    u" INSERT INTO m_syfk_m  (macid,saleid,posid,operid,je,zkje,zfje,hyyh,hyid,zl,inorout,mfk,"
    u"cfk,bfk,czkno,cb,sl,workid,buyid,bfkrate,bfkin) values(:A1,:A,:B,:C,:D,:E,:F,:G,:H,:I,:J,"
    u":A0,:A2,:A3,:A4,:cb,:sl,:WK,:byid,:ra,:bfkin)",
    u" INSERT INTO m_syfk_m  (macid,saleid,posid,operid,je,zkje,zfje,hyyh,hyid,zl,inorout,mfk,"
    u"cfk,bfk,czkno,cb,sl,workid,buyid,bfkrate,bfkin) values(:A1,:A,:B,:C,:D,:E,:F,:G,:H,:I,:J,"
    u":A0,:A2,:A3,:A4,:cb,:sl,:WK,:byid,:ra,:bfkin)"};

std::span<const Statement> returnStatements()
{
    static const std::array all{kReturnedSaleRows,           kLowerReturnable,
                                kInsertReturnRow,            kSubtractReturnFromTerminal,
                                kAddReturnToDay,             kInsertReturnPayment};
    return all;
}
