/*
 * Defines the statements of the sale commit and lists them in the order they are sent. Each
 * statement has a name, a SQL Server text and a text for the embedded store. Most pairs are
 * identical and differ only where date-time handling differs: the utime columns, and the dateno
 * comparison in kAddSaleToDay.
 */
#include "terminal/checkout/commit_statements.h"

#include <array>

// The embedded store keeps date-times as 'yyyy-MM-dd HH:mm:ss' text, so its forms cut
// getdate() to the second and turn the business date into that form where SQL Server converts.

const Statement kInsertMemberConsumption{
    u"InsertMemberConsumption",
    u" insert into m_hyxf(hyid,saleid,xfje,zkje,macid,posid,jf) values (:A,:B,:C,:D,:E,:F,:G) ",
    u" insert into m_hyxf(hyid,saleid,xfje,zkje,macid,posid,jf) values (:A,:B,:C,:D,:E,:F,:G) "};

// Adds :A to jf of the member row :C, and sets uflag to 0 and utime to the current time.
const Statement kAddMemberPoints{
    u"AddMemberPoints",
    u" update m_hyda set jf=jf+:A ,uflag=0,utime=getdate() where id=:C ",
    u" update m_hyda set jf=jf+:A ,uflag=0,utime=substr(getdate(),1,19) where id=:C "};

// Lowers val of the card :B by :A. A card number that matches no row updates nothing and raises no
// error.
const Statement kDebitStoredValueCard{
    u"DebitStoredValueCard",
    u" update m_czk set val = val -:A ,uflag=0,utime=getdate() where cardno=:B  ",
    u" update m_czk set val = val -:A ,uflag=0,utime=substr(getdate(),1,19) where cardno=:B  "};

// Records the same debit as a movement row with outmoney :e, so the card row and its movement row
// change inside the same commit bracket.
const Statement kInsertStoredValueMovement{
    u"InsertStoredValueMovement",
    u" insert into m_czk_d (macid,posid,operid,cardno,outmoney) values(:a,:b,:c,:d,:e)",
    u" insert into m_czk_d (macid,posid,operid,cardno,outmoney) values(:a,:b,:c,:d,:e)"};

// Copies every working line of sale :A into the detail table with its price reduced by the rate.
// For dj 10 and rate 0.1, dj becomes 9 and je becomes 9 times sl; zero-priced lines stay zero. The
// rate is bound twice, as :u and :u2, once for each use. backnum starts as sl, and workid is :B.
const Statement kCopyLinesToDetailAtRate{
    u"CopyLinesToDetailAtRate",
    u" INSERT INTO m_sales_d (id,saleid,spcode,spname,unit,dj,sl,zk,je,zkje,sfcx,sj,macid,cb,"
    u"posid,workid,goodid,backnum,uflag) \r\n"
    u" select id,saleid,spcode ,spname,unit, case when dj=0 then 0 when dj<>0 then (dj - dj*:u) "
    u"end  ,sl,zk,case when dj=0 then 0 when dj<>0 then (dj - dj*:u2)*sl end ,zkje,sfcx,sj,macid,"
    u"cb,posid,:B,goodid,sl,uflag from m_sales_t where saleid=:A",
    u" INSERT INTO m_sales_d (id,saleid,spcode,spname,unit,dj,sl,zk,je,zkje,sfcx,sj,macid,cb,"
    u"posid,workid,goodid,backnum,uflag) \r\n"
    u" select id,saleid,spcode ,spname,unit, case when dj=0 then 0 when dj<>0 then (dj - dj*:u) "
    u"end  ,sl,zk,case when dj=0 then 0 when dj<>0 then (dj - dj*:u2)*sl end ,zkje,sfcx,sj,macid,"
    u"cb,posid,:B,goodid,sl,uflag from m_sales_t where saleid=:A"};

// The same copy without a rate, taking dj and je as they stand; it copies trtype where the rate
// form copies uflag.
const Statement kCopyLinesToDetail{
    u"CopyLinesToDetail",
    u" INSERT INTO m_sales_d (id,saleid,spcode,spname,unit,dj,sl,zk,je,zkje,sfcx,sj,macid,cb,"
    u"posid,workid,goodid,backnum,trtype) \r\n"
    u" select id,saleid,spcode ,spname,unit, dj  ,sl,zk,je ,zkje,sfcx,sj,macid,cb,posid,:B,"
    u"goodid,sl,trtype from m_sales_t where saleid=:A",
    u" INSERT INTO m_sales_d (id,saleid,spcode,spname,unit,dj,sl,zk,je,zkje,sfcx,sj,macid,cb,"
    u"posid,workid,goodid,backnum,trtype) \r\n"
    u" select id,saleid,spcode ,spname,unit, dj  ,sl,zk,je ,zkje,sfcx,sj,macid,cb,posid,:B,"
    u"goodid,sl,trtype from m_sales_t where saleid=:A"};

// Sums zk over the detail rows just copied; the result becomes the payment row's member discount.
const Statement kReadDetailMemberDiscount{
    u"ReadDetailMemberDiscount",
    u" select sum(zk) hyy from  m_sales_d where  saleid=:A",
    u" select sum(zk) hyy from  m_sales_d where  saleid=:A"};

// Deletes the working lines of sale :A. It must come after both the copy and the zk sum, or those
// would find no lines.
const Statement kDeleteCommittedLines{
    u"DeleteCommittedLines",
    u" delete from m_sales_t where saleid =:A ",
    u" delete from m_sales_t where saleid =:A "};

// Adds the sale to the terminal's m_poslist row :a: the net amount, stored value, card, cash kept,
// quantity and discount.
const Statement kAddSaleToTerminal{
    u"AddSaleToTerminal",
    u" update m_poslist set currm=currm+:cu, czk=czk+:b,yhk=yhk+:c,xj=xj+:d ,"
    u"salenums=salenums+:e ,zkje=zkje+:x where hardid=:a",
    u" update m_poslist set currm=currm+:cu, czk=czk+:b,yhk=yhk+:c,xj=xj+:d ,"
    u"salenums=salenums+:e ,zkje=zkje+:x where hardid=:a"};

// Adds the same sale to the day summary row for workid :b, hardid :c and date :d. The embedded
// form wraps :d in datetime() before comparing.
const Statement kAddSaleToDay{
    u"AddSaleToDay",
    u" update m_mac_daysum_info set sales=sales+:e,salexj=salexj+:f,saleyhk=saleyhk+:g,"
    u"saleczk=saleczk+:h,salenums=salenums+:i,sum_money=sum_money+:a ,zkje=zkje+:x "
    u"where workid=:b and  hardid=:c and dateno=:d",
    u" update m_mac_daysum_info set sales=sales+:e,salexj=salexj+:f,saleyhk=saleyhk+:g,"
    u"saleczk=saleczk+:h,salenums=salenums+:i,sum_money=sum_money+:a ,zkje=zkje+:x "
    u"where workid=:b and  hardid=:c and dateno=datetime(:d)"};

// Writes the payment row; its 22 placeholders match the 22 columns by position, so :A0 feeds mfk
// and :ra feeds bfkrate.
const Statement kInsertSalePayment{
    u"InsertSalePayment",
    u" INSERT INTO m_syfk_m  (contacts_id,macid,saleid,posid,operid,je,zkje,zfje,hyyh,hyid,zl,"
    u"inorout,mfk,cfk,bfk,czkno,cb,sl,workid,buyid,bfkrate,bfkin) values(:cid,:A1,:A,:B,:C,:D,"
    u":E,:F,:G,:H,:I,:J,:A0,:A2,:A3,:A4,:cb,:sl,:WK,:byid,:ra,:bfkin)",
    u" INSERT INTO m_syfk_m  (contacts_id,macid,saleid,posid,operid,je,zkje,zfje,hyyh,hyid,zl,"
    u"inorout,mfk,cfk,bfk,czkno,cb,sl,workid,buyid,bfkrate,bfkin) values(:cid,:A1,:A,:B,:C,:D,"
    u":E,:F,:G,:H,:I,:J,:A0,:A2,:A3,:A4,:cb,:sl,:WK,:byid,:ra,:bfkin)"};

std::span<const Statement> commitStatements()
{
    // The span returned here is what everyStatement gathers for the catalog checks.
    static const std::array all{kInsertMemberConsumption, kAddMemberPoints,
                                kDebitStoredValueCard,    kInsertStoredValueMovement,
                                kCopyLinesToDetailAtRate, kCopyLinesToDetail,
                                kReadDetailMemberDiscount, kDeleteCommittedLines,
                                kAddSaleToTerminal,       kAddSaleToDay,
                                kInsertSalePayment};
    return all;
}
