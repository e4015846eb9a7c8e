-- A few committed sale lines, enough to run the examples without the full store.
create table if not exists m_sales_d (
  id bigint primary key, saleid bigint, spcode varchar(50), spname varchar(50), unit varchar(10),
  dj float, sl float, zk float, je float, zkje float, sfcx nchar(8), sj datetime,
  macid varchar(50), posid varchar(50), workid varchar(50), cb float, goodid int, backnum float);
delete from m_sales_d;
insert into m_sales_d values
 (20260000000001, 1000000001, '6901234567892', '矿泉水 550ml', '瓶', 2.0, 3, 0, 6.0, 0, '否', '2026-12-12 09:15:02', '001', '01', '1', 1.2, 1, 0),
 (20260000000002, 1000000001, '6920202888883', '方便面 红烧牛肉', '袋', 4.5, 2, 0, 9.0, 0, '否', '2026-12-12 09:15:09', '001', '01', '1', 3.1, 2, 0),
 (20260000000003, 1000000002, '6901028075015', '香烟 中支', '包', 28.0, 1, 0, 28.0, 0, '是', '2026-12-12 10:02:41', '001', '01', '1', 24.0, 3, 0),
 (20260000000004, 1000000002, '6954767411327', '纸巾 三层 10包装', '提', 12.8, 1, 0.5, 12.8, 0.5, '否', '2026-12-12 10:02:50', '001', '01', '1', 9.0, 4, 0),
 (20260000000005, 1000000003, '6902538004045', '酸奶 原味', '杯', 5.5, 4, 0, 22.0, 0, '否', '2026-12-12 15:40:11', '001', '02', '1', 4.0, 5, 0);
