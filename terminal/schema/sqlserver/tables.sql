-- The store database on Microsoft SQL Server: every table, column and index the terminal uses.
-- Run in the store database, created with a Chinese case-insensitive collation so that varchar
-- columns hold GBK text and codes compare without regard to case, for example:
--   CREATE DATABASE marvesta COLLATE Chinese_PRC_CI_AS;
-- Same tables, columns and column order as sqlite/tables.sql.
SET ANSI_NULLS ON;
SET QUOTED_IDENTIFIER ON;
GO

-- Sale lines: working, held and committed.

CREATE TABLE m_sales_t (
  id      bigint       NOT NULL CONSTRAINT pk_m_sales_t PRIMARY KEY,
  goodid  int          NULL,
  spcode  varchar(50)  NULL,
  spname  varchar(50)  NULL,
  unit    varchar(20)  NULL,
  dj      float        NULL,
  cb      float        NULL,
  sl      float        NULL,
  zk      float        NULL,
  je      float        NULL,
  zkje    float        NULL,
  POSID   varchar(50)  NULL,
  macid   varchar(50)  NULL,
  opid    int          NULL,
  sfcx    nchar(8)     NULL,
  saleid  bigint       NULL,
  sj      datetime     NULL,
  trtype  int          NULL,
  uflag   int          NULL
);
CREATE INDEX ix_m_sales_t_saleid ON m_sales_t (saleid);

-- Holding copies whole rows with select *: the columns must match m_sales_t one for one.
CREATE TABLE m_sales_g (
  id      bigint       NOT NULL CONSTRAINT pk_m_sales_g PRIMARY KEY,
  goodid  int          NULL,
  spcode  varchar(50)  NULL,
  spname  varchar(50)  NULL,
  unit    varchar(20)  NULL,
  dj      float        NULL,
  cb      float        NULL,
  sl      float        NULL,
  zk      float        NULL,
  je      float        NULL,
  zkje    float        NULL,
  POSID   varchar(50)  NULL,
  macid   varchar(50)  NULL,
  opid    int          NULL,
  sfcx    nchar(8)     NULL,
  saleid  bigint       NULL,
  sj      datetime     NULL,
  trtype  int          NULL,
  uflag   int          NULL
);
CREATE INDEX ix_m_sales_g_saleid ON m_sales_g (saleid);
CREATE INDEX ix_m_sales_g_pos ON m_sales_g (POSID, macid);

CREATE TABLE m_sales_d (
  id      bigint         NOT NULL CONSTRAINT pk_m_sales_d PRIMARY KEY,
  saleid  bigint         NULL,
  spcode  varchar(50)    NULL,
  spname  varchar(50)    NULL,
  unit    varchar(20)    NULL,
  dj      float          NULL,
  sl      float          NULL,
  zk      float          NULL,
  je      float          NULL,
  zkje    float          NULL,
  sfcx    nchar(8)       NULL,
  sj      datetime       NULL,
  macid   varchar(50)    NULL,
  cb      float          NULL,
  posid   varchar(50)    NULL,
  workid  nvarchar(20)   NULL,
  goodid  int            NULL,
  backnum decimal(18, 4) NULL,
  uflag   int            NULL,
  trtype  int            NULL,
  optime  datetime       NULL,
  utime   datetime       NULL
);
CREATE INDEX ix_m_sales_d_saleid ON m_sales_d (saleid);
CREATE INDEX ix_m_sales_d_shift ON m_sales_d (macid, posid, workid, sj);
GO

-- Payments and counters.

CREATE TABLE m_syfk_m (
  id          bigint IDENTITY(1, 1) NOT NULL CONSTRAINT pk_m_syfk_m PRIMARY KEY,
  contacts_id nvarchar(20)   NULL,
  macid       nvarchar(50)   NULL,
  posid       nvarchar(50)   NULL,
  saleid      bigint         NULL,
  operid      nvarchar(20)   NULL,
  je          decimal(18, 4) NULL,
  zkje        decimal(18, 4) NULL,
  zfje        decimal(18, 4) NULL,
  hyyh        decimal(18, 4) NULL,
  hyid        nvarchar(50)   NULL,
  zl          decimal(18, 4) NULL,
  inorout     int            NULL,
  mfk         decimal(18, 4) NULL,
  cfk         decimal(18, 4) NULL,
  bfk         decimal(18, 4) NULL,
  czkno       nvarchar(50)   NULL,
  cb          decimal(18, 4) NULL,
  sl          decimal(18, 4) NULL,
  workid      nvarchar(20)   NULL,
  buyid       int            NULL,
  bfkrate     decimal(18, 4) NULL,
  bfkin       decimal(18, 4) NULL
);
CREATE INDEX ix_m_syfk_m_saleid ON m_syfk_m (saleid);

CREATE TABLE m_poslist (
  hardid    nvarchar(50)   NOT NULL CONSTRAINT pk_m_poslist PRIMARY KEY,
  macid     nvarchar(50)   NULL,
  posid     nvarchar(50)   NULL,
  workid    nvarchar(20)   NULL,
  buyid     int            NULL,
  state     nvarchar(10)   NULL,
  curdate   datetime       NULL,
  userid    nvarchar(20)   NULL,
  currM     decimal(18, 4) NULL CONSTRAINT df_m_poslist_currM DEFAULT 0,
  startM    decimal(18, 4) NULL CONSTRAINT df_m_poslist_startM DEFAULT 0,
  realm     decimal(18, 4) NULL CONSTRAINT df_m_poslist_realm DEFAULT 0,
  xj        decimal(18, 4) NULL CONSTRAINT df_m_poslist_xj DEFAULT 0,
  yhk       decimal(18, 4) NULL CONSTRAINT df_m_poslist_yhk DEFAULT 0,
  czk       decimal(18, 4) NULL CONSTRAINT df_m_poslist_czk DEFAULT 0,
  salenums  decimal(18, 4) NULL CONSTRAINT df_m_poslist_salenums DEFAULT 0,
  backm     decimal(18, 4) NULL CONSTRAINT df_m_poslist_backm DEFAULT 0,
  backnums  decimal(18, 4) NULL CONSTRAINT df_m_poslist_backnums DEFAULT 0,
  zkje      decimal(18, 4) NULL CONSTRAINT df_m_poslist_zkje DEFAULT 0
);

CREATE TABLE m_mac (
  macid     nvarchar(50)   NOT NULL CONSTRAINT pk_m_mac PRIMARY KEY,
  bankid    nvarchar(20)   NULL,
  bankname  nvarchar(50)   NULL,
  macaddr   nvarchar(100)  NULL,
  mactel    nvarchar(50)   NULL,
  houseid   nvarchar(20)   NULL,
  housename nvarchar(50)   NULL,
  prend0    nvarchar(100)  NULL,
  prend1    nvarchar(100)  NULL,
  bankrate  decimal(18, 4) NULL CONSTRAINT df_m_mac_bankrate DEFAULT 0,
  mactips   nvarchar(100)  NULL
);

CREATE TABLE m_freepos (
  hardid nvarchar(50) NOT NULL CONSTRAINT pk_m_freepos PRIMARY KEY
);

CREATE TABLE m_mac_daysum_info (
  macid       nvarchar(50)   NULL,
  posid       nvarchar(50)   NULL,
  workid      nvarchar(20)   NOT NULL,
  hardid      nvarchar(50)   NOT NULL,
  userid      nvarchar(20)   NULL,
  dateno      datetime       NOT NULL,
  buyid       int            NULL,
  state       nvarchar(10)   NULL,
  start_money decimal(18, 4) NULL CONSTRAINT df_daysum_start_money DEFAULT 0,
  sum_money   decimal(18, 4) NULL CONSTRAINT df_daysum_sum_money DEFAULT 0,
  diff_money  decimal(18, 4) NULL CONSTRAINT df_daysum_diff_money DEFAULT 0,
  salexj      decimal(18, 4) NULL CONSTRAINT df_daysum_salexj DEFAULT 0,
  saleyhk     decimal(18, 4) NULL CONSTRAINT df_daysum_saleyhk DEFAULT 0,
  saleczk     decimal(18, 4) NULL CONSTRAINT df_daysum_saleczk DEFAULT 0,
  sales       decimal(18, 4) NULL CONSTRAINT df_daysum_sales DEFAULT 0,
  salenums    decimal(18, 4) NULL CONSTRAINT df_daysum_salenums DEFAULT 0,
  zkje        decimal(18, 4) NULL CONSTRAINT df_daysum_zkje DEFAULT 0,
  backm       decimal(18, 4) NULL CONSTRAINT df_daysum_backm DEFAULT 0,
  backnums    decimal(18, 4) NULL CONSTRAINT df_daysum_backnums DEFAULT 0,
  CONSTRAINT pk_m_mac_daysum_info PRIMARY KEY (hardid, workid, dateno)
);
CREATE INDEX ix_m_mac_daysum_info_pos ON m_mac_daysum_info (macid, posid, workid, dateno);
CREATE INDEX ix_m_mac_daysum_info_buyid ON m_mac_daysum_info (buyid);

-- One statement spells it M_workid; the case-insensitive collation makes that the same table.
CREATE TABLE m_workid (
  macid  nvarchar(50) NOT NULL,
  workid nvarchar(20) NOT NULL,
  start  nvarchar(8)  NULL,
  ends   nvarchar(8)  NULL,
  CONSTRAINT pk_m_workid PRIMARY KEY (macid, workid)
);

CREATE TABLE buy (
  id                 int IDENTITY(1, 1) NOT NULL CONSTRAINT pk_buy PRIMARY KEY,
  bianhao            nvarchar(30)   NULL,
  bianhao_type       nvarchar(20)   NULL,
  ru_date            nvarchar(20)   NULL,
  ru_datetime        nvarchar(30)   NULL,
  login_id           nvarchar(20)   NULL,
  login_name         nvarchar(50)   NULL,
  contacts_id        nvarchar(20)   NULL,
  contacts_name      nvarchar(50)   NULL,
  house_id           nvarchar(20)   NULL,
  house_name         nvarchar(50)   NULL,
  person_id          nvarchar(20)   NULL,
  person_name        nvarchar(50)   NULL,
  memo               nvarchar(200)  NULL,
  memo2              nvarchar(200)  NULL,
  sum_number         decimal(18, 4) NULL CONSTRAINT df_buy_sum_number DEFAULT 0,
  sum_money          decimal(18, 4) NULL CONSTRAINT df_buy_sum_money DEFAULT 0,
  sum_money_chengben decimal(18, 4) NULL CONSTRAINT df_buy_sum_money_chengben DEFAULT 0,
  sum_youhui         decimal(18, 4) NULL CONSTRAINT df_buy_sum_youhui DEFAULT 0,
  sum_fukuan2        decimal(18, 4) NULL CONSTRAINT df_buy_sum_fukuan2 DEFAULT 0,
  sum_fukuan         decimal(18, 4) NULL CONSTRAINT df_buy_sum_fukuan DEFAULT 0,
  bank_id            nvarchar(20)   NULL,
  bank_name          nvarchar(50)   NULL,
  isok               nvarchar(10)   NULL,
  chong              nvarchar(10)   NULL,
  LCID               nvarchar(100)  NULL
);

CREATE TABLE T_bianhao (
  bianhao      int          NULL CONSTRAINT df_t_bianhao_bianhao DEFAULT 0,
  fix          nvarchar(20) NULL,
  bianhao_type nvarchar(20) NULL,
  isok         int          NULL
);

CREATE TABLE buy_goods (
  buy_id       int          NOT NULL,
  goods_code   nvarchar(30) NULL,
  goods_name   nvarchar(50) NULL,
  goods_unit1  nvarchar(10) NULL,
  goods_number float        NULL,
  goods_price  float        NULL,
  goods_money  float        NULL
);
CREATE INDEX ix_buy_goods_item ON buy_goods (buy_id, goods_code, goods_unit1);

CREATE TABLE buy_goods2 (
  buy_id       int          NOT NULL,
  goods_code   nvarchar(30) NULL,
  goods_name   nvarchar(50) NULL,
  goods_unit1  nvarchar(10) NULL,
  goods_number float        NULL,
  goods_price  float        NULL,
  goods_money  float        NULL
);
CREATE INDEX ix_buy_goods2_item ON buy_goods2 (buy_id, goods_code, goods_unit1);
GO

-- Items, prices and stock.

CREATE TABLE goods (
  id           int            NOT NULL CONSTRAINT pk_goods PRIMARY KEY,
  goods_code   nvarchar(30)   NULL,
  goods_name   nvarchar(50)   NULL,
  goods_bar    nvarchar(16)   NULL,
  goods_bigbar nvarchar(16)   NULL,
  goods_unit1  nvarchar(10)   NULL,
  goods_unit2  nvarchar(10)   NULL,
  goods_num    decimal(18, 4) NULL CONSTRAINT df_goods_goods_num DEFAULT 1,
  goods_stop   int            NOT NULL CONSTRAINT df_goods_goods_stop DEFAULT 0,
  goods_letter nvarchar(50)   NULL
);
CREATE INDEX ix_goods_code ON goods (goods_code);
CREATE INDEX ix_goods_bar ON goods (goods_bar);
CREATE INDEX ix_goods_bigbar ON goods (goods_bigbar);

-- The back office's own columns follow the terminal's; they repeat what goods holds.
CREATE TABLE m_goods (
  id             int IDENTITY(1, 1) NOT NULL CONSTRAINT pk_m_goods PRIMARY KEY,
  goods_id       int            NOT NULL,
  macid          nvarchar(50)   NOT NULL,
  price          decimal(18, 4) NULL CONSTRAINT df_m_goods_price DEFAULT 0,
  memprice       decimal(18, 4) NULL CONSTRAINT df_m_goods_memprice DEFAULT 0,
  lowprice       decimal(18, 4) NULL CONSTRAINT df_m_goods_lowprice DEFAULT 0,
  bprice         money          NULL CONSTRAINT df_m_goods_bprice DEFAULT 0,
  bmemprice      decimal(18, 4) NULL CONSTRAINT df_m_goods_bmemprice DEFAULT 0,
  blowprice      decimal(18, 4) NULL CONSTRAINT df_m_goods_blowprice DEFAULT 0,
  groupbuy       int            NULL CONSTRAINT df_m_goods_groupbuy DEFAULT 0,
  groupbuyprice  decimal(18, 4) NULL CONSTRAINT df_m_goods_groupbuyprice DEFAULT 0,
  bgroupbuy      int            NULL CONSTRAINT df_m_goods_bgroupbuy DEFAULT 0,
  bgroupbuyprice decimal(18, 4) NULL CONSTRAINT df_m_goods_bgroupbuyprice DEFAULT 0,
  code           nvarchar(30)   NULL,
  name           nvarchar(50)   NULL,
  jldw           nvarchar(10)   NULL,
  barcode        nvarchar(16)   NULL,
  inprice        decimal(18, 4) NULL CONSTRAINT df_m_goods_inprice DEFAULT 0,
  memo           nvarchar(100)  NULL,
  Loflag         int            NULL CONSTRAINT df_m_goods_loflag DEFAULT 0,
  unit1          nvarchar(10)   NULL,
  unit2          nvarchar(10)   NULL,
  num            decimal(18, 4) NULL CONSTRAINT df_m_goods_num DEFAULT 1,
  goods_kind     nvarchar(20)   NULL,
  goods_kindname nvarchar(50)   NULL,
  groupbuy1      int            NULL CONSTRAINT df_m_goods_groupbuy1 DEFAULT 0,
  groupbuyprice1 decimal(18, 4) NULL CONSTRAINT df_m_goods_groupbuyprice1 DEFAULT 0,
  groupbuy2      int            NULL CONSTRAINT df_m_goods_groupbuy2 DEFAULT 0,
  groupbuyprice2 decimal(18, 4) NULL CONSTRAINT df_m_goods_groupbuyprice2 DEFAULT 0
);
CREATE UNIQUE INDEX ix_m_goods_item ON m_goods (goods_id, macid);

CREATE TABLE conacts_goods (
  con_id   int            NOT NULL,
  goods_id int            NOT NULL,
  price    decimal(18, 4) NULL CONSTRAINT df_conacts_goods_price DEFAULT 0,
  bigprice decimal(18, 4) NULL CONSTRAINT df_conacts_goods_bigprice DEFAULT 0,
  CONSTRAINT pk_conacts_goods PRIMARY KEY (con_id, goods_id)
);

CREATE TABLE produits (
  goods_id        int            NOT NULL,
  house_id        int            NOT NULL,
  produits_number decimal(18, 4) NULL CONSTRAINT df_produits_number DEFAULT 0,
  produits_price  decimal(18, 4) NULL CONSTRAINT df_produits_price DEFAULT 0,
  CONSTRAINT pk_produits PRIMARY KEY (goods_id, house_id)
);

-- A promotion (m_cxsetup) and its items per store (m_xscx), joined on id.
CREATE TABLE m_cxsetup (
  id     int          NOT NULL CONSTRAINT pk_m_cxsetup PRIMARY KEY,
  cxname nvarchar(50) NULL,
  rq_e   datetime     NULL,
  time_e nvarchar(8)  NULL
);

CREATE TABLE m_xscx (
  id       int            NOT NULL,
  macid    nvarchar(50)   NOT NULL,
  goods_id int            NOT NULL,
  cxj      decimal(18, 4) NULL CONSTRAINT df_m_xscx_cxj DEFAULT 0,
  bcxj     decimal(18, 4) NULL CONSTRAINT df_m_xscx_bcxj DEFAULT 0,
  CONSTRAINT pk_m_xscx PRIMARY KEY (id, macid, goods_id)
);
CREATE INDEX ix_m_xscx_item ON m_xscx (goods_id, macid);

CREATE TABLE m_errlog (
  barcode     nvarchar(50)  NULL,
  code        nvarchar(50)  NULL,
  errmsg      nvarchar(200) NULL,
  login_id    nvarchar(20)  NULL,
  login_name  nvarchar(50)  NULL,
  ru_date     nvarchar(20)  NULL,
  ru_datetime nvarchar(30)  NULL
);

CREATE TABLE contacts (
  id              int          NOT NULL CONSTRAINT pk_contacts PRIMARY KEY,
  contacts_code   nvarchar(30) NULL,
  contacts_name   nvarchar(50) NULL,
  contacts_letter nvarchar(50) NULL,
  contacts_tel    nvarchar(50) NULL,
  contacts_shouji nvarchar(50) NULL
);
GO

-- Members and cards.

CREATE TABLE m_hyda (
  id       int IDENTITY(1, 1) NOT NULL CONSTRAINT pk_m_hyda PRIMARY KEY,
  code     nvarchar(30)   NULL,
  name     nvarchar(50)   NULL,
  lxdh     nvarchar(30)   NULL,
  cardtype nvarchar(20)   NULL,
  yxq      datetime       NULL,
  jf       decimal(18, 4) NULL CONSTRAINT df_m_hyda_jf DEFAULT 0,
  je       decimal(18, 4) NULL CONSTRAINT df_m_hyda_je DEFAULT 0,
  bz       int            NULL CONSTRAINT df_m_hyda_bz DEFAULT 0,
  passd    nvarchar(30)   NULL,
  zcrq     datetime       NULL,
  uflag    int            NULL CONSTRAINT df_m_hyda_uflag DEFAULT 0,
  utime    datetime       NULL
);
CREATE INDEX ix_m_hyda_code ON m_hyda (code);
CREATE INDEX ix_m_hyda_lxdh ON m_hyda (lxdh);

CREATE TABLE m_hyxf (
  hyid   int            NULL,
  saleid bigint         NULL,
  xfje   decimal(18, 4) NULL,
  zkje   decimal(18, 4) NULL,
  macid  nvarchar(50)   NULL,
  posid  nvarchar(50)   NULL,
  jf     decimal(18, 4) NULL
);
CREATE INDEX ix_m_hyxf_hyid ON m_hyxf (hyid);

CREATE TABLE m_czk (
  cardno nvarchar(30)   NOT NULL CONSTRAINT pk_m_czk PRIMARY KEY,
  val    decimal(18, 4) NULL CONSTRAINT df_m_czk_val DEFAULT 0,
  uflag  int            NULL CONSTRAINT df_m_czk_uflag DEFAULT 0,
  utime  datetime       NULL
);

CREATE TABLE m_czk_d (
  macid    nvarchar(50)   NULL,
  posid    nvarchar(50)   NULL,
  operid   nvarchar(20)   NULL,
  cardno   nvarchar(30)   NULL,
  outmoney decimal(18, 4) NULL
);

-- Operators.

CREATE TABLE login (
  id        int          NOT NULL CONSTRAINT pk_login PRIMARY KEY,
  user_code nvarchar(30) NULL,
  user_name nvarchar(50) NULL,
  user_pwd  nvarchar(32) NULL,
  quanxian6 nvarchar(50) NULL,
  ispos     int          NULL CONSTRAINT df_login_ispos DEFAULT 0
);
CREATE INDEX ix_login_user_code ON login (user_code);
GO
