#!/usr/bin/env bash
# Whole requests of pagecast, process start to exit, as the web server sees them:
# the daily sales example over a store of one page and over one of about fifty pages,
# in page-image mode (plain and compressed) and in spreadsheet mode.
# Usage: bench/pagecast/run_bench.sh [path/to/pagecast] (RUNS=n sets the runs per case, default 30)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
exe="${1:-$root/build/pagecast/pagecast}"
runs="${RUNS:-30}"
layout="$root/pagecast/examples/daily_sales.fr3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/out"

sqlite3 "$work/one.db" < "$root/pagecast/examples/demo_sales.sql"
sqlite3 "$work/fifty.db" < "$root/pagecast/examples/demo_sales.sql"
# 400 sales of 4 lines: group header, lines and subtotal fill about fifty A4 pages.
sqlite3 "$work/fifty.db" <<'SQL'
delete from m_sales_d;
with recursive n(i) as (select 0 union all select i + 1 from n where i < 1599)
insert into m_sales_d (id, saleid, spcode, spname, unit, dj, sl, zk, je, zkje, sfcx, sj, macid, posid, workid, cb, goodid, backnum)
select 20260000000000 + i, 1000000000 + i / 4, printf('69%011d', i % 97), '商品 ' || (i % 97), '件',
       1.5 + (i % 7), 1 + i % 3, 0, (1.5 + (i % 7)) * (1 + i % 3), 0, '否',
       printf('2026-12-12 %02d:%02d:%02d', 8 + (i / 240) % 12, (i / 4) % 60, i % 60), '001', '01', '1', 1, i % 97, 0
from n;
SQL

vars="dfrom='2026-12-12';;dto='2026-12-13'"

measure() {
  local name="$1"; shift
  local samples=() pages=""
  for ((r = 0; r < runs; r++)); do
    local start=$EPOCHREALTIME
    local out
    out="$("$exe" "$@" 2>/dev/null)"
    local end=$EPOCHREALTIME
    samples+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) * 1000 }')")
    pages="$(grep -m1 '^PAG=' <<<"$out" || true)"
    grep -q '^FINISH\.$' <<<"$out" || { echo "$name: run failed"; echo "$out"; exit 1; }
  done
  printf '%s\n' "${samples[@]}" | sort -n | awk -v name="$name" -v pages="$pages" '
    { v[NR] = $1; sum += $1 }
    END { printf "%-32s %-8s median %7.1f ms  mean %7.1f ms  min %7.1f ms  max %7.1f ms  (%d runs)\n",
          name, pages, v[int((NR + 1) / 2)], sum / NR, v[1], v[NR], NR }'
}

echo "pagecast: $exe"
measure "one page, plain pictures" "$layout" "sqlite:$work/one.db" "$work/out" "$vars" 0
measure "one page, compressed pictures" "$layout" "sqlite:$work/one.db" "$work/out" "$vars" 1
measure "one page, spreadsheet" "$layout" "sqlite:$work/one.db" "$work/out" "$vars" 0 0
measure "fifty pages, plain pictures" "$layout" "sqlite:$work/fifty.db" "$work/out" "$vars" 0
measure "fifty pages, compressed pictures" "$layout" "sqlite:$work/fifty.db" "$work/out" "$vars" 1
measure "fifty pages, spreadsheet" "$layout" "sqlite:$work/fifty.db" "$work/out" "$vars" 0 0
