#!/usr/bin/env bash
# Drives the real tillfront under Xvfb from the keyboard: logs in, gives the float, then types
# ten barcodes at a scanner's speed into the item-code entry and checks the store got ten lines
# of one sale, in the typed order, each of quantity 1. Leaves a screenshot in the build folder.
#
#   scanner_test.sh TILLFRONT_BUILD_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (X tools missing and CI not set).
set -uo pipefail

x11_test=scanner_test
# shellcheck source=scripts/x11/x11_session.sh
source "$(dirname "$0")/x11_session.sh"

readonly kLinesTimeout=20     # seconds for the typed lines to reach the store
readonly kOperator=admin
readonly kFloat=100

x11_begin "${1:-}" 90
readonly screenshot=$build/x11-scanner.png
make_program_folder

# Unit barcodes of items on sale at the store with stock in its warehouse, mixed so that
# neighbours differ.
mapfile -t barcodes < <(store_query "
  select g.goods_bar from goods g
    join m_goods m on m.goods_id = g.id and m.macid in (select macid from m_mac)
    join produits p on p.goods_id = g.id and p.house_id in (select houseid from m_mac)
  where p.produits_number > 0 and g.goods_stop = 0 and length(g.goods_bar) between 12 and 13
  order by (g.id * 7) % 11, g.id limit 10")
[ ${#barcodes[@]} -eq 10 ] || fail "the demo store has ${#barcodes[@]} barcodes in stock, 10 wanted"

start_tillfront

wait_for $kStepTimeout login_shown || fail_on_screen "no login window within ${kStepTimeout}s"
activate "$login_window"
say "login window: $(xdotool getwindowname "$login_window")"
xdotool type --delay 20 "$kOperator"
xdotool key Return
xdotool type --delay 20 "$kOperator"
xdotool key Return

wait_for $kStepTimeout float_asked_or_shift_running \
  || fail_on_screen "neither the float prompt nor a running shift within ${kStepTimeout}s"
if [ -n "$float_prompt" ]; then
  activate "$float_prompt"
  say "float prompt answered with $kFloat"
  xdotool type --delay 20 "$kFloat"
  xdotool key Return
fi

wait_for $kStepTimeout main_ready || fail_on_screen "the main window did not become active"
say "active window: $(active_name)"

# One xdotool run, one millisecond per key, so that codes arrive while earlier lines are being
# posted. A carriage return types as Return; a line feed would type a key that is not Return.
scan=""
for code in "${barcodes[@]}"; do
  scan+="$code"$'\r'
done
xdotool type --delay 1 "$scan"
say "typed ${#barcodes[@]} barcodes"

line_count() {
  store_query "select count(*) from m_sales_t"
}
settled=""
settled_lines() {
  till_alive
  local now
  now=$(line_count)
  [ "${now:-0}" -ge ${#barcodes[@]} ] && [ "$now" = "$settled" ] && return 0
  settled=$now
  sleep 0.4
  return 1
}
if ! wait_for $kLinesTimeout settled_lines; then
  say "store holds $(line_count) of ${#barcodes[@]} lines after ${kLinesTimeout}s" >&2
  [ "$(line_count)" = 0 ] && say "no line at all: was the focus in the item-code entry?" >&2
  say "windows on screen:" >&2
  window_names >&2
fi

take_screenshot "$screenshot"

printf '%s\n' "${barcodes[@]}" | sed 's/$/|1/' >"$work/expected"
store_query "select spcode, sl from m_sales_t order by id" \
  | sed 's/|1\.0$/|1/' >"$work/actual"
sale_ids=$(store_query "select distinct saleid from m_sales_t")
# The sale on screen carries the last number the terminal issued.
issued=$(sed -n 's/^printid=\([0-9]*\)\r\?$/\1/Ip' "$work/Link.ini" | tail -1)

problems=0
if [ "$sale_ids" != "$((10#${issued:-0}))" ]; then
  say "lines under sale numbers {$(echo "$sale_ids" | paste -sd ' ')}, wanted only the current sale $issued:" >&2
  store_query "select saleid, count(*) from m_sales_t group by saleid" | sed 's/^/  saleid|lines /' >&2
  problems=1
fi
if ! diff -u --label "typed (barcode|quantity)" --label "m_sales_t by id" \
  "$work/expected" "$work/actual" >"$work/diff"; then
  say "lines differ from what was typed:" >&2
  cat "$work/diff" >&2
  problems=1
fi
if sanitizer_reported; then
  say "tillfront made a sanitizer report" >&2
  problems=1
fi
[ $problems -eq 0 ] || fail "the scanned sale is not what was typed"
say "PASS: ${#barcodes[@]} lines of sale $issued, in typed order, quantity 1 each"
