-- Stands in for dbo.finac_mdsale_detial(a, b, c, d) on the embedded store - the sale and
-- return lines of store a, terminal b, shift c on the day d (yyyy-MM-dd), same columns and rows
-- as the SQL Server function. Return lines count negative in sl, sm and tm; sm = tm + zk.
-- sj is padded to ten characters, as the char(10) of the SQL Server function answers it.
-- Qt scans this text for placeholders, so comments here carry no quotes and no colons.
select coalesce((select l.user_name
                   from m_syfk_m m
                   join login l on l.id = m.operid
                  where m.saleid = d.saleid
                  order by m.id
                  limit 1), '') as oper,
       printf('%010d', d.saleid) as bh,
       substr(d.sj, 12, 8) || '  ' as sj,
       case when trim(d.sfcx) = '退货' then '退货' else '销售' end as kind,
       d.spname as gname,
       d.unit as unit,
       round(coalesce(d.dj, 0), 4) as dj,
       cast(case when trim(d.sfcx) = '退货' then -1 else 1 end * coalesce(d.sl, 0) as integer) as sl,
       round(case when trim(d.sfcx) = '退货' then -1 else 1 end
             * (coalesce(d.je, 0) + coalesce(d.zkje, 0)), 4) as sm,
       round(coalesce(d.zkje, 0), 4) as zk,
       round(case when trim(d.sfcx) = '退货' then -1 else 1 end * coalesce(d.je, 0), 4) as tm
  from m_sales_d d
 where d.macid = :a
   and d.posid = :b
   and d.workid = :c
   and substr(d.sj, 1, 10) = :d
 order by d.sj, d.id
