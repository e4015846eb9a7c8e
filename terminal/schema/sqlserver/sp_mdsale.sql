-- Accepts a committed sale (@flag 1) or return (@flag 2) as the last step of the terminal's
-- transaction: @val = 1 lets the terminal commit, anything else makes it roll back.
-- Keeps the stock of warehouse @hid and the item totals of the shift document (buy_goods for
-- sales, buy_goods2 for returns). Runs inside the caller's transaction and opens none itself.
-- Case lines (sold under the case barcode) count goods_num pieces per case in the stock.
-- Works on the payment record the caller has just written and on that till's lines of the
-- number only: tills whose counters meet share sale numbers.
IF OBJECT_ID(N'dbo.sp_mdsale', N'P') IS NOT NULL
  DROP PROCEDURE dbo.sp_mdsale;
GO

CREATE PROCEDURE dbo.sp_mdsale
  @fkid bigint,
  @bkid int,
  @hid  int,
  @flag int,
  @val  int OUTPUT
AS
BEGIN
  SET NOCOUNT ON;
  SET @val = 0;

  IF @flag NOT IN (1, 2)
    RETURN 0;

  -- @@IDENTITY is the session's last identity in any scope: the caller's insert into m_syfk_m
  -- just before this call, though it ran as a statement of its own. A trigger on m_syfk_m that
  -- inserts into a table with an identity would move it.
  DECLARE @payment bigint;
  SET @payment = @@IDENTITY;

  DECLARE @buyid int;
  DECLARE @macid nvarchar(50);
  DECLARE @posid nvarchar(50);
  DECLARE @found int;
  SELECT @buyid = buyid, @macid = macid, @posid = posid, @found = 1
    FROM m_syfk_m
   WHERE id = @payment AND saleid = @fkid AND inorout = @flag;
  IF @found IS NULL
    RETURN 0;

  DECLARE @lines TABLE (
    goodid      int            NULL,
    goods_code  nvarchar(30)   NULL,
    goods_name  nvarchar(50)   NULL,
    goods_unit1 nvarchar(10)   NULL,
    sl          float          NULL,
    je          float          NULL,
    pieces      float          NULL
  );

  INSERT INTO @lines (goodid, goods_code, goods_name, goods_unit1, sl, je, pieces)
  SELECT d.goodid,
         ISNULL(g.goods_code, d.spcode),
         ISNULL(g.goods_name, d.spname),
         d.unit,
         ISNULL(d.sl, 0),
         ISNULL(d.je, 0),
         ISNULL(d.sl, 0) *
           CASE WHEN g.goods_bigbar <> '' AND d.spcode = g.goods_bigbar
                     AND ISNULL(g.goods_bar, '') <> g.goods_bigbar AND g.goods_num > 0
                THEN g.goods_num ELSE 1 END
    FROM m_sales_d d
    LEFT JOIN goods g ON g.id = d.goodid
   WHERE d.saleid = @fkid AND d.macid = @macid AND d.posid = @posid
     AND CASE WHEN RTRIM(d.sfcx) = N'退货' THEN 2 ELSE 1 END = @flag;
  IF NOT EXISTS (SELECT 1 FROM @lines)
    RETURN 0;

  -- Stock: a sale takes the pieces out of the warehouse, a return puts them back.
  UPDATE p
     SET produits_number = ISNULL(p.produits_number, 0)
                           + CASE WHEN @flag = 1 THEN -q.pieces ELSE q.pieces END
    FROM produits p
    JOIN (SELECT goodid, SUM(pieces) AS pieces
            FROM @lines
           WHERE goodid IS NOT NULL
           GROUP BY goodid) q ON q.goodid = p.goods_id
   WHERE p.house_id = @hid;

  DECLARE @totals TABLE (
    goods_code   nvarchar(30) NULL,
    goods_name   nvarchar(50) NULL,
    goods_unit1  nvarchar(10) NULL,
    goods_number float        NULL,
    goods_money  float        NULL
  );
  INSERT INTO @totals (goods_code, goods_name, goods_unit1, goods_number, goods_money)
  SELECT goods_code, MAX(goods_name), goods_unit1, SUM(sl), SUM(je)
    FROM @lines
   GROUP BY goods_code, goods_unit1;

  IF @buyid IS NOT NULL AND @flag = 1
  BEGIN
    UPDATE b
       SET goods_number = ISNULL(b.goods_number, 0) + t.goods_number,
           goods_money  = ISNULL(b.goods_money, 0) + t.goods_money,
           goods_price  = CASE WHEN ISNULL(b.goods_number, 0) + t.goods_number <> 0
                               THEN (ISNULL(b.goods_money, 0) + t.goods_money)
                                    / (ISNULL(b.goods_number, 0) + t.goods_number)
                               ELSE b.goods_price END
      FROM buy_goods b
      JOIN @totals t ON ISNULL(b.goods_code, '') = ISNULL(t.goods_code, '')
                    AND ISNULL(b.goods_unit1, '') = ISNULL(t.goods_unit1, '')
     WHERE b.buy_id = @buyid;

    INSERT INTO buy_goods (buy_id, goods_code, goods_name, goods_unit1,
                           goods_number, goods_price, goods_money)
    SELECT @buyid, t.goods_code, t.goods_name, t.goods_unit1, t.goods_number,
           CASE WHEN t.goods_number <> 0 THEN t.goods_money / t.goods_number ELSE 0 END,
           t.goods_money
      FROM @totals t
     WHERE NOT EXISTS (SELECT 1 FROM buy_goods b
                        WHERE b.buy_id = @buyid
                          AND ISNULL(b.goods_code, '') = ISNULL(t.goods_code, '')
                          AND ISNULL(b.goods_unit1, '') = ISNULL(t.goods_unit1, ''));
  END;

  IF @buyid IS NOT NULL AND @flag = 2
  BEGIN
    UPDATE b
       SET goods_number = ISNULL(b.goods_number, 0) + t.goods_number,
           goods_money  = ISNULL(b.goods_money, 0) + t.goods_money,
           goods_price  = CASE WHEN ISNULL(b.goods_number, 0) + t.goods_number <> 0
                               THEN (ISNULL(b.goods_money, 0) + t.goods_money)
                                    / (ISNULL(b.goods_number, 0) + t.goods_number)
                               ELSE b.goods_price END
      FROM buy_goods2 b
      JOIN @totals t ON ISNULL(b.goods_code, '') = ISNULL(t.goods_code, '')
                    AND ISNULL(b.goods_unit1, '') = ISNULL(t.goods_unit1, '')
     WHERE b.buy_id = @buyid;

    INSERT INTO buy_goods2 (buy_id, goods_code, goods_name, goods_unit1,
                            goods_number, goods_price, goods_money)
    SELECT @buyid, t.goods_code, t.goods_name, t.goods_unit1, t.goods_number,
           CASE WHEN t.goods_number <> 0 THEN t.goods_money / t.goods_number ELSE 0 END,
           t.goods_money
      FROM @totals t
     WHERE NOT EXISTS (SELECT 1 FROM buy_goods2 b
                        WHERE b.buy_id = @buyid
                          AND ISNULL(b.goods_code, '') = ISNULL(t.goods_code, '')
                          AND ISNULL(b.goods_unit1, '') = ISNULL(t.goods_unit1, ''));
  END;

  SET @val = 1;
  RETURN 0;
END;
GO
