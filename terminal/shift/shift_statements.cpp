#include "terminal/shift/shift_statements.h"

#include <array>

// The embedded store keeps getdate() as 'yyyy-MM-dd HH:mm:ss.zzz' text and dates as
// 'yyyy-MM-dd HH:mm:ss' text, so its forms cut and compare text where SQL Server converts.

const Statement kReadShiftState{
    u"ReadShiftState",
    u"select convert(char(10),getdate(),120) sysdate ,convert(char(10),curdate,120) ,curdate,"
    u"curdate cu,state,macid,posid,workid ,userid,currM,startM from m_poslist where hardid =:a",
    u"select substr(getdate(),1,10) sysdate ,substr(curdate,1,10) ,curdate,"
    u"curdate cu,state,macid,posid,workid ,userid,currM,startM from m_poslist where hardid =:a"};

const Statement kHandShiftOver{
    u"HandShiftOver",
    u"update m_poslist set  userid=:a where hardid=:b",
    u"update m_poslist set  userid=:a where hardid=:b"};

const Statement kFindNextPlannedShift{
    u"FindNextPlannedShift",
    u"select top 3 macid,workid, start, ends from M_workid   where   macid=:a and  "
    u"cast(convert(char(10),getdate(),120)+' '+ends as  datetime) >= getdate()  "
    u"order by cast(convert(char(10),getdate(),120)+' '+start as  datetime)  asc ",
    u"select macid,workid, start, ends from M_workid where macid=:a and "
    u"julianday(substr(getdate(),1,10)||' '||ends) >= julianday(getdate()) "
    u"order by julianday(substr(getdate(),1,10)||' '||start) asc limit 3"};

// Raised before it is read, inside the shift's transaction: the raise locks the row until the
// commit, so two terminals can never take the same number. A counter never set counts from 0.
const Statement kRaiseShiftRecordCounter{
    u"RaiseShiftRecordCounter",
    u"update T_bianhao with (rowlock) set bianhao=isnull(bianhao,0)+1 "
    u"where bianhao_type=N'店销' and isok=1",
    u"update T_bianhao set bianhao=ifnull(bianhao,0)+1 where bianhao_type='店销' and isok=1"};

const Statement kReadShiftRecordCounter{
    u"ReadShiftRecordCounter",
    u"select bianhao,fix  from T_bianhao where bianhao_type='店销' and isok=1",
    u"select bianhao,fix  from T_bianhao where bianhao_type='店销' and isok=1"};

// Answers the id of the row it inserted, not the table's latest identity.
const Statement kInsertShiftRecord{
    u"InsertShiftRecord",
    u"set nocount on;"
    u"insert into buy (bianhao,bianhao_type,ru_date,ru_datetime,login_id,login_name,person_id,"
    u"person_name,contacts_id,contacts_name,house_id,house_name,memo,memo2,sum_number,sum_money,"
    u"sum_money_chengben,sum_youhui,sum_fukuan2,sum_fukuan,bank_id,bank_name,isok,chong,LCID) "
    u"values (:bianhao,N'店销',:ru_date,:ru_datetime,:login_id,:login_name,:person_id,"
    u":person_name,'',:contacts_name,:house_id,:house_name,:memo,:memo2,0,0,"
    u"0,0,0,0,'7',N'现 金','1','0',:LCID);"
    u"select cast(SCOPE_IDENTITY() as bigint) ID",
    u"insert into buy (bianhao,bianhao_type,ru_date,ru_datetime,login_id,login_name,person_id,"
    u"person_name,contacts_id,contacts_name,house_id,house_name,memo,memo2,sum_number,sum_money,"
    u"sum_money_chengben,sum_youhui,sum_fukuan2,sum_fukuan,bank_id,bank_name,isok,chong,LCID) "
    u"values (:bianhao,'店销',:ru_date,:ru_datetime,:login_id,:login_name,:person_id,"
    u":person_name,'',:contacts_name,:house_id,:house_name,:memo,:memo2,0,0,"
    u"0,0,0,0,'7','现 金','1','0',:LCID) "
    u"returning id ID"};

const Statement kDeleteDaySummary{
    u"DeleteDaySummary",
    u"delete from m_mac_daysum_info where hardid=:a and dateno=:b and workid=:c",
    u"delete from m_mac_daysum_info where hardid=:a and dateno=:b and workid=:c"};

// The return counters start at zero too, so the returns' relative updates have a number to add to.
const Statement kInsertDaySummary{
    u"InsertDaySummary",
    u"insert into m_mac_daysum_info (macid,posid,workid,hardid,userid,start_money,state,sum_money,"
    u"diff_money,salexj,saleyhk,saleczk,salenums,sales,zkje,backm,backnums,buyid,dateno) "
    u"values (:macid,:posid,:workid,:hardid,:userid,:start_money,N'上班中',0,"
    u"0,0,0,0,0,0,0,0,0,:buyid,:dateno)",
    u"insert into m_mac_daysum_info (macid,posid,workid,hardid,userid,start_money,state,sum_money,"
    u"diff_money,salexj,saleyhk,saleczk,salenums,sales,zkje,backm,backnums,buyid,dateno) "
    u"values (:macid,:posid,:workid,:hardid,:userid,:start_money,'上班中',0,"
    u"0,0,0,0,0,0,0,0,0,:buyid,:dateno)"};

// Takes the terminal row only where no shift is running on it, so that a second copy of the
// till started at the same moment opens no second shift.
const Statement kOpenShiftOnTerminal{
    u"OpenShiftOnTerminal",
    u"update m_poslist set buyid=:a0,realm=0,workid=:a,state=N'工作中',curdate=:b,userid=:c, "
    u"currM=0,startM=:d ,xj=0,yhk=0,czk=0,salenums=0,backm=0,backnums=0,zkje=0 where hardid=:e "
    u"and (state is null or state<>N'工作中')",
    u"update m_poslist set buyid=:a0,realm=0,workid=:a,state='工作中',curdate=:b,userid=:c, "
    u"currM=0,startM=:d ,xj=0,yhk=0,czk=0,salenums=0,backm=0,backnums=0,zkje=0 where hardid=:e "
    u"and (state is null or state<>'工作中')"};

const Statement kDeleteWorkingSale{
    u"DeleteWorkingSale",
    u" delete from m_sales_t where saleid= :a",
    u" delete from m_sales_t where saleid= :a"};

const Statement kReadShiftToClose{
    u"ReadShiftToClose",
    u" select convert(char(10),getdate(),120) sysdate ,convert(char(10),curdate,120) curdate,"
    u"state,macid,posid,workid,startm,currm,realm  from m_poslist where hardid =:a ",
    u" select substr(getdate(),1,10) sysdate ,substr(curdate,1,10) curdate,"
    u"state,macid,posid,workid,startm,currm,realm  from m_poslist where hardid =:a "};

// The business date travels as 'yyyy-MM-dd' text, read with style 120 whatever the server's
// language and date order.
const Statement kPlannedShiftEnd{
    u"PlannedShiftEnd",
    u"select  convert(datetime,:d+' '+ends+':00',120)    startm ,getdate() endm  "
    u"from m_workid where macid=:a and workid=:b",
    u"select  datetime(:d||' '||ends||':00')    startm ,getdate() endm  "
    u"from m_workid where macid=:a and workid=:b"};

const Statement kCloseShiftOnTerminal{
    u"CloseShiftOnTerminal",
    u"update m_poslist set state='完成',realm=:a where hardid=:b",
    u"update m_poslist set state='完成',realm=:a where hardid=:b"};

const Statement kFindDaySummary{
    u"FindDaySummary",
    u"select * from m_mac_daysum_info where macid=:a and posid=:b And workid =:c and  dateno=:d "
    u"and hardid=:e",
    u"select * from m_mac_daysum_info where macid=:a and posid=:b And workid =:c and  dateno=:d "
    u"and hardid=:e"};

const Statement kWriteCountedMoney{
    u"WriteCountedMoney",
    u"update m_mac_daysum_info set userid=:u,diff_money=:f,sum_money=:s,state=:t "
    u"where macid=:a and posid=:b And workid =:c and  dateno=:d and hardid=:e",
    u"update m_mac_daysum_info set userid=:u,diff_money=:f,sum_money=:s,state=:t "
    u"where macid=:a and posid=:b And workid =:c and  dateno=:d and hardid=:e"};

// char(14) pads the time with six blanks on SQL Server; the embedded store pads the same.
const Statement kEndShiftRecordMemo{
    u"EndShiftRecordMemo",
    u"update buy set memo=REPLACE(memo,'进行中','')+' 结束:'+convert(char(14),getdate(),108) "
    u"where id= :id",
    u"update buy set memo=REPLACE(memo,'进行中','')||' 结束:'||substr(getdate(),12,8)||'      ' "
    u"where id= :id"};

const Statement kReadShiftSummary{
    u"ReadShiftSummary",
    u"select * from  m_mac_daysum_info where buyid = :a",
    u"select * from  m_mac_daysum_info where buyid = :a"};

std::span<const Statement> shiftStatements()
{
    static const std::array all{
        kReadShiftState,      kHandShiftOver,          kFindNextPlannedShift,
        kRaiseShiftRecordCounter, kReadShiftRecordCounter, kInsertShiftRecord,
        kDeleteDaySummary,    kInsertDaySummary,       kOpenShiftOnTerminal,
        kDeleteWorkingSale,   kReadShiftToClose,       kPlannedShiftEnd,
        kCloseShiftOnTerminal, kFindDaySummary,        kWriteCountedMoney,
        kEndShiftRecordMemo,  kReadShiftSummary,
    };
    return all;
}
