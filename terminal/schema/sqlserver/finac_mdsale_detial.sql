-- The sale and return lines of store @a, terminal @b, shift @c on the day @d ('yyyy-MM-dd'),
-- for the sales detail window. Return lines count negative in sl, sm and tm so that the
-- columns add up to the shift's net takings; sm = tm + zk.
IF OBJECT_ID(N'dbo.finac_mdsale_detial', N'IF') IS NOT NULL
  DROP FUNCTION dbo.finac_mdsale_detial;
GO

CREATE FUNCTION dbo.finac_mdsale_detial
(
  @a nvarchar(50),
  @b nvarchar(50),
  @c nvarchar(50),
  @d nvarchar(20)
)
RETURNS TABLE
AS
RETURN
(
  SELECT
    CAST(ISNULL((SELECT TOP 1 l.user_name
                   FROM m_syfk_m m
                   JOIN login l ON CAST(l.id AS nvarchar(20)) = m.operid
                  WHERE m.saleid = d.saleid
                  ORDER BY m.id), '') AS varchar(10)) AS oper,
    CAST(CASE WHEN LEN(CAST(d.saleid AS varchar(20))) >= 10
              THEN CAST(d.saleid AS varchar(20))
              ELSE RIGHT('0000000000' + CAST(d.saleid AS varchar(20)), 10) END
         AS varchar(40)) AS bh,
    CONVERT(char(10), d.sj, 108) AS sj,
    CAST(CASE WHEN RTRIM(d.sfcx) = N'退货' THEN N'退货' ELSE N'销售' END AS varchar(10)) AS kind,
    CAST(d.spname AS varchar(40)) AS gname,
    CAST(d.unit AS varchar(10)) AS unit,
    CAST(ISNULL(d.dj, 0) AS money) AS dj,
    CAST(CASE WHEN RTRIM(d.sfcx) = N'退货' THEN -1 ELSE 1 END * ISNULL(d.sl, 0) AS int) AS sl,
    CAST(CASE WHEN RTRIM(d.sfcx) = N'退货' THEN -1 ELSE 1 END
         * (ISNULL(d.je, 0) + ISNULL(d.zkje, 0)) AS money) AS sm,
    CAST(ISNULL(d.zkje, 0) AS money) AS zk,
    CAST(CASE WHEN RTRIM(d.sfcx) = N'退货' THEN -1 ELSE 1 END * ISNULL(d.je, 0) AS money) AS tm
  FROM m_sales_d d
  WHERE d.macid = @a
    AND d.posid = @b
    AND d.workid = @c
    AND d.sj >= CONVERT(datetime, @d, 120)
    AND d.sj < DATEADD(day, 1, CONVERT(datetime, @d, 120))
);
GO
