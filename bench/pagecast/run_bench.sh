#!/usr/bin/env bash
# Whole requests of pagecast, process start to exit, as the web server sees them:
# the daily sales example over a store of one page and over one of about fifty pages,
# in page-image mode (plain and compressed) and in spreadsheet mode.
# Usage: bench/pagecast/run_bench.sh [path/to/pagecast [path/to/baseline/pagecast]]
# (RUNS=n sets the runs per case, default 30). With a baseline, the two run in turn, case by case,
# so a machine whose load drifts slows both alike, and each case also prints the ratio of medians.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
exe="${1:-$root/build/pagecast/pagecast}"
baseline="${2:-}"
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

# One timed run: prints its milliseconds, or fails the bench when the request did not finish.
time_run() {
  local name="$1" program="$2"; shift 2
  local start=$EPOCHREALTIME out end
  out="$("$program" "$@" 2>/dev/null)"
  end=$EPOCHREALTIME
  grep -q '^FINISH\.$' <<<"$out" || { echo "$name: run failed" >&2; echo "$out" >&2; exit 1; }
  # Every run starts from an empty folder: the purge then scans the same few files each time.
  rm -f "$work"/out/*
  awk -v a="$start" -v b="$end" -v pages="$(grep -m1 '^PAG=' <<<"$out")" 'BEGIN { printf "%.3f %s\n", (b - a) * 1000, pages }'
}

summary() {
  sort -n | awk -v name="$1" '
    { v[NR] = $1; sum += $1; pages = $2 }
    END { printf "%-40s %-8s median %7.1f ms  mean %7.1f ms  min %7.1f ms  max %7.1f ms  (%d runs)\n",
          name, pages, v[int((NR + 1) / 2)], sum / NR, v[1], v[NR], NR }'
}

median() { awk '{ print $1 }' "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

measure() {
  local name="$1"; shift
  : >"$work/a" >"$work/b"
  for ((r = 0; r < runs; r++)); do
    time_run "$name" "$exe" "$@" >>"$work/a"
    [[ -z "$baseline" ]] || time_run "$name" "$baseline" "$@" >>"$work/b"
  done
  summary "$name" <"$work/a"
  if [[ -n "$baseline" ]]; then
    summary "  baseline" <"$work/b"
    awk -v a="$(median "$work/a")" -v b="$(median "$work/b")" 'BEGIN { printf "  ratio of medians %.2f\n", a / b }'
  fi
}

echo "pagecast: $exe${baseline:+, baseline: $baseline}"
measure "one page, plain pictures" "$layout" "sqlite:$work/one.db" "$work/out" "$vars" 0
measure "one page, compressed pictures" "$layout" "sqlite:$work/one.db" "$work/out" "$vars" 1
measure "one page, spreadsheet" "$layout" "sqlite:$work/one.db" "$work/out" "$vars" 0 0
measure "fifty pages, plain pictures" "$layout" "sqlite:$work/fifty.db" "$work/out" "$vars" 0
measure "fifty pages, compressed pictures" "$layout" "sqlite:$work/fifty.db" "$work/out" "$vars" 1
measure "fifty pages, spreadsheet" "$layout" "sqlite:$work/fifty.db" "$work/out" "$vars" 0 0
