#!/usr/bin/env bash
# Drives the real tillfront under Xvfb from the keyboard: logs in, gives the float, then types
# ten barcodes at a scanner's speed into the item-code entry and checks the store got ten lines
# of one sale, in the typed order, each of quantity 1. Leaves a screenshot in the build folder.
#
#   scanner_test.sh TILLFRONT_BUILD_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (X tools missing and CI not set).
set -uo pipefail

readonly kSkip=77
readonly kUsage=2
readonly kStepTimeout=20      # seconds for each window to appear
readonly kLinesTimeout=20     # seconds for the typed lines to reach the store
readonly kOperator=admin
readonly kFloat=100

build=${1:-}
if [ -z "$build" ] || [ ! -d "$build" ]; then
  echo "usage: $0 TILLFRONT_BUILD_DIR" >&2
  exit $kUsage
fi
build=$(cd "$build" && pwd)
readonly tillfront=$build/terminal/app/tillfront
readonly hardid_tool=$build/terminal/identity/tillfront-hardid
readonly store_tool=$build/terminal/schema/tillfront-store
readonly screenshot=$build/x11-scanner.png

say() { echo "scanner_test: $*"; }
fail() {
  say "FAIL: $*" >&2
  exit 1
}

missing=()
for tool in Xvfb openbox xdotool xprop sqlite3; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
command -v import >/dev/null || command -v xwd >/dev/null || missing+=("import or xwd")
if [ ${#missing[@]} -gt 0 ]; then
  if [ -z "${CI:-}" ]; then
    say "skipped: missing ${missing[*]} (apt-get install xvfb openbox xdotool x11-utils imagemagick sqlite3)"
    exit $kSkip
  fi
  fail "missing ${missing[*]}; CI must have them (scripts/install-deps.sh)"
fi
for program in "$tillfront" "$hardid_tool" "$store_tool"; do
  [ -x "$program" ] || fail "not built: $program"
done

# xdotool matches window names as regular expressions over UTF-8 bytes.
export LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/tillfront-x11.XXXXXX")
xvfb_pid=""
wm_pid=""
till_pid=""

stop_process() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  if [ $status -ne 0 ] && [ -s "$work/tillfront.log" ]; then
    say "tillfront's output:" >&2
    sed 's/^/  | /' "$work/tillfront.log" >&2
  fi
  stop_process "$till_pid"
  stop_process "$wm_pid"
  stop_process "$xvfb_pid"
  rm -rf "$work"
  exit $status
}
trap cleanup EXIT
trap 'say "interrupted" >&2; exit 1' INT TERM

# Polls a command every 0.1 s until it succeeds or the seconds run out.
wait_for() {
  local seconds=$1
  shift
  deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

start_xvfb() {
  local n
  for n in $(seq 90 189); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    # No reset when the last client leaves: a client connecting during a reset is refused.
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # Another server may take the number between the check and the start: then try the next.
    if wait_for 10 x_ready ":$n"; then
      export DISPLAY=":$n"
      return 0
    fi
    stop_process "$xvfb_pid"
    xvfb_pid=""
  done
  return 1
}

# Answers 0 once our server holds the display's lock and takes clients; a server that has ended
# is not waited for.
x_ready() {
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    deadline=0
    return 1
  fi
  [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X${1#:}-lock")" = "$xvfb_pid" ] \
    && xprop -display "$1" -root >/dev/null 2>&1
}

wm_ready() {
  kill -0 "$wm_pid" 2>/dev/null || return 1
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

visible_windows() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null
}

active_name() {
  xdotool getactivewindow getwindowname 2>/dev/null
}

window_names() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    echo "  $id: $(xdotool getwindowname "$id" 2>/dev/null)"
  done
}

till_alive() {
  kill -0 "$till_pid" 2>/dev/null || fail "tillfront ended early"
}

store_query() {
  sqlite3 -readonly -batch -noheader -separator '|' "$work/store.db" "$1" 2>/dev/null
}

take_screenshot() {
  if command -v import >/dev/null; then
    import -window root "$screenshot" 2>/dev/null && say "screenshot: $screenshot"
  else
    xwd -root -silent -out "${screenshot%.png}.xwd" 2>/dev/null \
      && say "screenshot: ${screenshot%.png}.xwd"
  fi
}

is_active() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# Makes the window the active one when the window manager has not done so.
activate() {
  local id=$1
  wait_for 3 is_active "$id" && return 0
  say "window $id was not made active by the window manager; activating it"
  xdotool windowactivate --sync "$id" >/dev/null 2>&1
}

fail_on_screen() {
  say "windows on screen:" >&2
  window_names >&2
  take_screenshot
  fail "$*"
}

start_xvfb || fail "no free X display between :90 and :189"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_for 10 wm_ready || fail "openbox did not start: $(cat "$work/openbox.log")"
say "X display $DISPLAY with openbox"

hardid=$(TILLFRONT_HOME=$work "$hardid_tool") || fail "tillfront-hardid failed"
"$store_tool" create "$work/store.db" --demo "$hardid" >/dev/null || fail "tillfront-store failed"
printf '[POS]\r\nEmbeddedStore=store.db\r\nPrintport=\r\nisusb=0\r\nPrintername=\r\n' >"$work/Link.ini"

# Unit barcodes of items on sale at the store with stock in its warehouse, mixed so that
# neighbours differ.
mapfile -t barcodes < <(store_query "
  select g.goods_bar from goods g
    join m_goods m on m.goods_id = g.id and m.macid in (select macid from m_mac)
    join produits p on p.goods_id = g.id and p.house_id in (select houseid from m_mac)
  where p.produits_number > 0 and g.goods_stop = 0 and length(g.goods_bar) between 12 and 13
  order by (g.id * 7) % 11, g.id limit 10")
[ ${#barcodes[@]} -eq 10 ] || fail "the demo store has ${#barcodes[@]} barcodes in stock, 10 wanted"

# The demo plan's last shift ends at 23:59: a login in the day's last minute finds no shift.
now=$(date +%H%M%S)
if [ "$now" -ge 235850 ]; then
  say "waiting for the day to turn: the demo shift plan has no shift after 23:59"
  sleep $((86400 + 2 - 10#${now:0:2} * 3600 - 10#${now:2:2} * 60 - 10#${now:4:2}))
fi

mkdir -m 700 "$work/runtime"
TILLFRONT_HOME=$work XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb "$tillfront" >"$work/tillfront.log" 2>&1 &
till_pid=$!

login=""
login_shown() {
  till_alive
  login=$(visible_windows 'Tradevo' | head -1)
  [ -n "$login" ]
}
wait_for $kStepTimeout login_shown || fail_on_screen "no login window within ${kStepTimeout}s"
activate "$login"
say "login window: $(xdotool getwindowname "$login")"
xdotool type --delay 20 "$kOperator"
xdotool key Return
xdotool type --delay 20 "$kOperator"
xdotool key Return

shift_running() {
  [ "$(store_query "select state from m_poslist where hardid = '${hardid//\'/\'\'}'")" = "工作中" ]
}

# The float is asked at the first login of a shift; a resumed shift goes straight on.
float_prompt=""
float_asked_or_shift_running() {
  till_alive
  float_prompt=$(visible_windows '^确认$' | head -1)
  [ -n "$float_prompt" ] || shift_running
}
wait_for $kStepTimeout float_asked_or_shift_running \
  || fail_on_screen "neither the float prompt nor a running shift within ${kStepTimeout}s"
if [ -n "$float_prompt" ]; then
  activate "$float_prompt"
  say "float prompt answered with $kFloat"
  xdotool type --delay 20 "$kFloat"
  xdotool key Return
fi

main_ready() {
  till_alive
  shift_running && [ -z "$(visible_windows 'Tradevo')" ] && [ -z "$(visible_windows '^确认$')" ] \
    && [[ "$(active_name)" == *TILLMAX* ]]
}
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

take_screenshot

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
# A sanitizer build reports into the program's output without always ending it.
if grep -qE 'ERROR: [A-Za-z]+Sanitizer|runtime error:' "$work/tillfront.log"; then
  say "tillfront made a sanitizer report" >&2
  problems=1
fi
[ $problems -eq 0 ] || fail "the scanned sale is not what was typed"
say "PASS: ${#barcodes[@]} lines of sale $issued, in typed order, quantity 1 each"
