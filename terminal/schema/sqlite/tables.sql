-- The store database as the embedded (SQLite) store holds it.
-- Same tables, columns and column order as sqlserver/tables.sql.
-- Affinities: INTEGER for int/bigint, REAL for float, money, amounts and counts,
-- TEXT for text and for date-times ('yyyy-MM-dd HH:mm:ss'; business dates at midnight).
-- Text typed at the till (codes, barcodes, store and terminal ids) compares as SQL Server's
-- case-insensitive collation does, hence COLLATE NOCASE.
-- Every statement ends with ';' at the end of a line: the loader splits there.

-- Sale lines: working, held and committed.

CREATE TABLE m_sales_t (
  id      INTEGER NOT NULL PRIMARY KEY,
  goodid  INTEGER,
  spcode  TEXT COLLATE NOCASE,
  spname  TEXT,
  unit    TEXT,
  dj      REAL,
  cb      REAL,
  sl      REAL,
  zk      REAL,
  je      REAL,
  zkje    REAL,
  POSID   TEXT COLLATE NOCASE,
  macid   TEXT COLLATE NOCASE,
  opid    INTEGER,
  sfcx    TEXT,
  saleid  INTEGER,
  sj      TEXT,
  trtype  INTEGER,
  uflag   INTEGER
);
CREATE INDEX ix_m_sales_t_saleid ON m_sales_t (saleid);

-- Holding copies whole rows with select *: the columns must match m_sales_t one for one.
CREATE TABLE m_sales_g (
  id      INTEGER NOT NULL PRIMARY KEY,
  goodid  INTEGER,
  spcode  TEXT COLLATE NOCASE,
  spname  TEXT,
  unit    TEXT,
  dj      REAL,
  cb      REAL,
  sl      REAL,
  zk      REAL,
  je      REAL,
  zkje    REAL,
  POSID   TEXT COLLATE NOCASE,
  macid   TEXT COLLATE NOCASE,
  opid    INTEGER,
  sfcx    TEXT,
  saleid  INTEGER,
  sj      TEXT,
  trtype  INTEGER,
  uflag   INTEGER
);
CREATE INDEX ix_m_sales_g_saleid ON m_sales_g (saleid);
CREATE INDEX ix_m_sales_g_pos ON m_sales_g (posid, macid);

CREATE TABLE m_sales_d (
  id      INTEGER NOT NULL PRIMARY KEY,
  saleid  INTEGER,
  spcode  TEXT COLLATE NOCASE,
  spname  TEXT,
  unit    TEXT,
  dj      REAL,
  sl      REAL,
  zk      REAL,
  je      REAL,
  zkje    REAL,
  sfcx    TEXT,
  sj      TEXT,
  macid   TEXT COLLATE NOCASE,
  cb      REAL,
  posid   TEXT COLLATE NOCASE,
  workid  TEXT COLLATE NOCASE,
  goodid  INTEGER,
  backnum REAL,
  uflag   INTEGER,
  trtype  INTEGER,
  optime  TEXT,
  utime   TEXT
);
CREATE INDEX ix_m_sales_d_saleid ON m_sales_d (saleid);
CREATE INDEX ix_m_sales_d_shift ON m_sales_d (macid, posid, workid, sj);

-- Payments and counters.

CREATE TABLE m_syfk_m (
  id          INTEGER PRIMARY KEY AUTOINCREMENT,
  contacts_id TEXT,
  macid       TEXT COLLATE NOCASE,
  posid       TEXT COLLATE NOCASE,
  saleid      INTEGER,
  operid      TEXT,
  je          REAL,
  zkje        REAL,
  zfje        REAL,
  hyyh        REAL,
  hyid        TEXT COLLATE NOCASE,
  zl          REAL,
  inorout     INTEGER,
  mfk         REAL,
  cfk         REAL,
  bfk         REAL,
  czkno       TEXT,
  cb          REAL,
  sl          REAL,
  workid      TEXT COLLATE NOCASE,
  buyid       INTEGER,
  bfkrate     REAL,
  bfkin       REAL
);
CREATE INDEX ix_m_syfk_m_saleid ON m_syfk_m (saleid);

CREATE TABLE m_poslist (
  hardid    TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  macid     TEXT COLLATE NOCASE,
  posid     TEXT COLLATE NOCASE,
  workid    TEXT COLLATE NOCASE,
  buyid     INTEGER,
  state     TEXT,
  curdate   TEXT,
  userid    TEXT,
  currM     REAL DEFAULT 0,
  startM    REAL DEFAULT 0,
  realm     REAL DEFAULT 0,
  xj        REAL DEFAULT 0,
  yhk       REAL DEFAULT 0,
  czk       REAL DEFAULT 0,
  salenums  REAL DEFAULT 0,
  backm     REAL DEFAULT 0,
  backnums  REAL DEFAULT 0,
  zkje      REAL DEFAULT 0
);

CREATE TABLE m_mac (
  macid     TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  bankid    TEXT,
  bankname  TEXT,
  macaddr   TEXT,
  mactel    TEXT,
  houseid   TEXT,
  housename TEXT,
  prend0    TEXT,
  prend1    TEXT,
  bankrate  REAL DEFAULT 0,
  mactips   TEXT
);

CREATE TABLE m_freepos (
  hardid TEXT COLLATE NOCASE NOT NULL PRIMARY KEY
);

CREATE TABLE m_mac_daysum_info (
  macid       TEXT COLLATE NOCASE,
  posid       TEXT COLLATE NOCASE,
  workid      TEXT COLLATE NOCASE NOT NULL,
  hardid      TEXT COLLATE NOCASE NOT NULL,
  userid      TEXT,
  dateno      TEXT NOT NULL,
  buyid       INTEGER,
  state       TEXT,
  start_money REAL DEFAULT 0,
  sum_money   REAL DEFAULT 0,
  diff_money  REAL DEFAULT 0,
  salexj      REAL DEFAULT 0,
  saleyhk     REAL DEFAULT 0,
  saleczk     REAL DEFAULT 0,
  sales       REAL DEFAULT 0,
  salenums    REAL DEFAULT 0,
  zkje        REAL DEFAULT 0,
  backm       REAL DEFAULT 0,
  backnums    REAL DEFAULT 0,
  PRIMARY KEY (hardid, workid, dateno)
);
CREATE INDEX ix_m_mac_daysum_info_pos ON m_mac_daysum_info (macid, posid, workid, dateno);
CREATE INDEX ix_m_mac_daysum_info_buyid ON m_mac_daysum_info (buyid);

-- One statement spells it M_workid; SQLite table names ignore case already.
CREATE TABLE m_workid (
  macid  TEXT COLLATE NOCASE NOT NULL,
  workid TEXT COLLATE NOCASE NOT NULL,
  start  TEXT,
  ends   TEXT,
  PRIMARY KEY (macid, workid)
);

CREATE TABLE buy (
  id                 INTEGER PRIMARY KEY AUTOINCREMENT,
  bianhao            TEXT,
  bianhao_type       TEXT,
  ru_date            TEXT,
  ru_datetime        TEXT,
  login_id           TEXT,
  login_name         TEXT,
  contacts_id        TEXT,
  contacts_name      TEXT,
  house_id           TEXT,
  house_name         TEXT,
  person_id          TEXT,
  person_name        TEXT,
  memo               TEXT,
  memo2              TEXT,
  sum_number         REAL DEFAULT 0,
  sum_money          REAL DEFAULT 0,
  sum_money_chengben REAL DEFAULT 0,
  sum_youhui         REAL DEFAULT 0,
  sum_fukuan2        REAL DEFAULT 0,
  sum_fukuan         REAL DEFAULT 0,
  bank_id            TEXT,
  bank_name          TEXT,
  isok               TEXT,
  chong              TEXT,
  LCID               TEXT
);

CREATE TABLE T_bianhao (
  bianhao      INTEGER DEFAULT 0,
  fix          TEXT,
  bianhao_type TEXT,
  isok         INTEGER
);

CREATE TABLE buy_goods (
  buy_id       INTEGER NOT NULL,
  goods_code   TEXT COLLATE NOCASE,
  goods_name   TEXT,
  goods_unit1  TEXT,
  goods_number REAL,
  goods_price  REAL,
  goods_money  REAL
);
CREATE INDEX ix_buy_goods_item ON buy_goods (buy_id, goods_code, goods_unit1);

CREATE TABLE buy_goods2 (
  buy_id       INTEGER NOT NULL,
  goods_code   TEXT COLLATE NOCASE,
  goods_name   TEXT,
  goods_unit1  TEXT,
  goods_number REAL,
  goods_price  REAL,
  goods_money  REAL
);
CREATE INDEX ix_buy_goods2_item ON buy_goods2 (buy_id, goods_code, goods_unit1);

-- Items, prices and stock.

CREATE TABLE goods (
  id           INTEGER NOT NULL PRIMARY KEY,
  goods_code   TEXT COLLATE NOCASE,
  goods_name   TEXT,
  goods_bar    TEXT COLLATE NOCASE,
  goods_bigbar TEXT COLLATE NOCASE,
  goods_unit1  TEXT,
  goods_unit2  TEXT,
  goods_num    REAL DEFAULT 1,
  goods_stop   INTEGER NOT NULL DEFAULT 0,
  goods_letter TEXT COLLATE NOCASE
);
CREATE INDEX ix_goods_code ON goods (goods_code);
CREATE INDEX ix_goods_bar ON goods (goods_bar);
CREATE INDEX ix_goods_bigbar ON goods (goods_bigbar);

-- The back office's own columns follow the terminal's; they repeat what goods holds.
CREATE TABLE m_goods (
  id             INTEGER PRIMARY KEY AUTOINCREMENT,
  goods_id       INTEGER NOT NULL,
  macid          TEXT COLLATE NOCASE NOT NULL,
  price          REAL DEFAULT 0,
  memprice       REAL DEFAULT 0,
  lowprice       REAL DEFAULT 0,
  bprice         REAL DEFAULT 0,
  bmemprice      REAL DEFAULT 0,
  blowprice      REAL DEFAULT 0,
  groupbuy       INTEGER DEFAULT 0,
  groupbuyprice  REAL DEFAULT 0,
  bgroupbuy      INTEGER DEFAULT 0,
  bgroupbuyprice REAL DEFAULT 0,
  code           TEXT COLLATE NOCASE,
  name           TEXT,
  jldw           TEXT,
  barcode        TEXT COLLATE NOCASE,
  inprice        REAL DEFAULT 0,
  memo           TEXT,
  Loflag         INTEGER DEFAULT 0,
  unit1          TEXT,
  unit2          TEXT,
  num            REAL DEFAULT 1,
  goods_kind     TEXT,
  goods_kindname TEXT,
  groupbuy1      INTEGER DEFAULT 0,
  groupbuyprice1 REAL DEFAULT 0,
  groupbuy2      INTEGER DEFAULT 0,
  groupbuyprice2 REAL DEFAULT 0
);
CREATE UNIQUE INDEX ix_m_goods_item ON m_goods (goods_id, macid);

CREATE TABLE conacts_goods (
  con_id   INTEGER NOT NULL,
  goods_id INTEGER NOT NULL,
  price    REAL DEFAULT 0,
  bigprice REAL DEFAULT 0,
  PRIMARY KEY (con_id, goods_id)
);

CREATE TABLE produits (
  goods_id        INTEGER NOT NULL,
  house_id        INTEGER NOT NULL,
  produits_number REAL DEFAULT 0,
  produits_price  REAL DEFAULT 0,
  PRIMARY KEY (goods_id, house_id)
);

-- A promotion (m_cxsetup) and its items per store (m_xscx), joined on id.
CREATE TABLE m_cxsetup (
  id     INTEGER NOT NULL PRIMARY KEY,
  cxname TEXT,
  rq_e   TEXT,
  time_e TEXT
);

CREATE TABLE m_xscx (
  id       INTEGER NOT NULL,
  macid    TEXT COLLATE NOCASE NOT NULL,
  goods_id INTEGER NOT NULL,
  cxj      REAL DEFAULT 0,
  bcxj     REAL DEFAULT 0,
  PRIMARY KEY (id, macid, goods_id)
);
CREATE INDEX ix_m_xscx_item ON m_xscx (goods_id, macid);

CREATE TABLE m_errlog (
  barcode     TEXT,
  code        TEXT,
  errmsg      TEXT,
  login_id    TEXT,
  login_name  TEXT,
  ru_date     TEXT,
  ru_datetime TEXT
);

CREATE TABLE contacts (
  id              INTEGER NOT NULL PRIMARY KEY,
  contacts_code   TEXT COLLATE NOCASE,
  contacts_name   TEXT,
  contacts_letter TEXT COLLATE NOCASE,
  contacts_tel    TEXT,
  contacts_shouji TEXT
);

-- Members and cards.

CREATE TABLE m_hyda (
  id       INTEGER PRIMARY KEY AUTOINCREMENT,
  code     TEXT COLLATE NOCASE,
  name     TEXT,
  lxdh     TEXT COLLATE NOCASE,
  cardtype TEXT,
  yxq      TEXT,
  jf       REAL DEFAULT 0,
  je       REAL DEFAULT 0,
  bz       INTEGER DEFAULT 0,
  passd    TEXT,
  zcrq     TEXT,
  uflag    INTEGER DEFAULT 0,
  utime    TEXT
);
CREATE INDEX ix_m_hyda_code ON m_hyda (code);
CREATE INDEX ix_m_hyda_lxdh ON m_hyda (lxdh);

CREATE TABLE m_hyxf (
  hyid   INTEGER,
  saleid INTEGER,
  xfje   REAL,
  zkje   REAL,
  macid  TEXT COLLATE NOCASE,
  posid  TEXT COLLATE NOCASE,
  jf     REAL
);
CREATE INDEX ix_m_hyxf_hyid ON m_hyxf (hyid);

CREATE TABLE m_czk (
  cardno TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  val    REAL DEFAULT 0,
  uflag  INTEGER DEFAULT 0,
  utime  TEXT
);

CREATE TABLE m_czk_d (
  macid    TEXT COLLATE NOCASE,
  posid    TEXT COLLATE NOCASE,
  operid   TEXT,
  cardno   TEXT COLLATE NOCASE,
  outmoney REAL
);

-- Operators.

CREATE TABLE login (
  id        INTEGER NOT NULL PRIMARY KEY,
  user_code TEXT COLLATE NOCASE,
  user_name TEXT,
  user_pwd  TEXT,
  quanxian6 TEXT,
  ispos     INTEGER DEFAULT 0
);
CREATE INDEX ix_login_user_code ON login (user_code);
