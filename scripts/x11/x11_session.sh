# shellcheck shell=bash
# Sourced by the X11 tests, never run by itself: an X server of their own with a window manager,
# a program folder with a demo store and Link.ini, the real tillfront started in it, and ways to
# wait for its windows and to type at them.
#
# The sourcing script sets x11_test (its name in messages), then calls
#   x11_begin BUILD_DIR FIRST_DISPLAY
# which ends the script with 77 (skipped) when X tools are missing and CI is not set.
# Tests that run at the same time use display numbers from different hundreds.

x11_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly x11_dir
readonly kSkip=77
readonly kUsage=2
# shellcheck disable=SC2034  # read by the tests
readonly kStepTimeout=20      # seconds for a window to appear or to become active

# shellcheck disable=SC2154  # set by the sourcing test
say() { echo "$x11_test: $*"; }
fail() {
  say "FAIL: $*" >&2
  exit 1
}

xvfb_pid=""
wm_pid=""
till_pid=""
work=""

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

x11_cleanup() {
  local status=$?
  trap - EXIT INT TERM
  if [ $status -ne 0 ] && [ -s "$work/tillfront.log" ]; then
    say "tillfront's output:" >&2
    sed 's/^/  | /' "$work/tillfront.log" >&2
  fi
  stop_process "$till_pid"
  stop_process "$wm_pid"
  stop_process "$xvfb_pid"
  [ -n "$work" ] && rm -rf "$work"
  exit $status
}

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

start_xvfb() {
  local first=$1 n
  for n in $(seq "$first" $((first + 99))); do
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

wm_ready() {
  kill -0 "$wm_pid" 2>/dev/null || return 1
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

x11_begin() {
  local build_arg=${1:-} first_display=$2
  if [ -z "$build_arg" ] || [ ! -d "$build_arg" ]; then
    echo "usage: $0 TILLFRONT_BUILD_DIR" >&2
    exit $kUsage
  fi
  build=$(cd "$build_arg" && pwd)
  tillfront=$build/terminal/app/tillfront
  hardid_tool=$build/terminal/identity/tillfront-hardid
  store_tool=$build/terminal/schema/tillfront-store

  local missing=() tool program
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
  trap x11_cleanup EXIT
  trap 'say "interrupted" >&2; exit 1' INT TERM

  start_xvfb "$first_display" || fail "no free X display between :$first_display and :$((first_display + 99))"
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wait_for 10 wm_ready || fail "openbox did not start: $(cat "$work/openbox.log")"
  say "X display $DISPLAY with openbox"
}

# A program folder with the demo store enrolled for this machine and a Link.ini naming it.
make_program_folder() {
  hardid=$(TILLFRONT_HOME=$work "$hardid_tool") || fail "tillfront-hardid failed"
  "$store_tool" create "$work/store.db" --demo "$hardid" >/dev/null || fail "tillfront-store failed"
  printf '[POS]\r\nEmbeddedStore=store.db\r\nPrintport=\r\nisusb=0\r\nPrintername=\r\n' >"$work/Link.ini"

  # The demo plan's last shift ends at 23:59: a login in the day's last minute finds no shift.
  local now
  now=$(date +%H%M%S)
  if [ "$now" -ge 235850 ]; then
    say "waiting for the day to turn: the demo shift plan has no shift after 23:59"
    sleep $((86400 + 2 - 10#${now:0:2} * 3600 - 10#${now:2:2} * 60 - 10#${now:4:2}))
  fi
}

# The leak suppressions a sanitizer build was given, and those of the desktop platform.
desktop_lsan_options() {
  local given=${LSAN_OPTIONS:-} listed
  listed=$(sed -n 's/.*suppressions=\([^:]*\).*/\1/p' <<<"$given")
  { [ -n "$listed" ] && [ -r "$listed" ] && cat "$listed"
    cat "$x11_dir/lsan-desktop.supp"; } >"$work/lsan.supp"
  # A flag given twice takes its last value.
  echo "${given:+$given:}suppressions=$work/lsan.supp"
}

start_tillfront() {
  mkdir -m 700 "$work/runtime"
  TILLFRONT_HOME=$work XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb \
    LSAN_OPTIONS=$(desktop_lsan_options) "$tillfront" >"$work/tillfront.log" 2>&1 &
  till_pid=$!
}

visible_windows() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null
}

active_window() {
  xdotool getactivewindow 2>/dev/null
}

active_name() {
  xdotool getactivewindow getwindowname 2>/dev/null
}

window_names() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    echo "  $id: \"$(xdotool getwindowname "$id" 2>/dev/null)\""
  done
}

till_alive() {
  kill -0 "$till_pid" 2>/dev/null || fail "tillfront ended early"
}

# A sanitizer build reports into the program's output without always ending it.
sanitizer_reported() {
  grep -qE 'ERROR: [A-Za-z]+Sanitizer|runtime error:' "$work/tillfront.log"
}

store_query() {
  sqlite3 -readonly -batch -noheader -separator '|' "$work/store.db" "$1" 2>/dev/null
}

shift_running() {
  [ "$(store_query "select state from m_poslist where hardid = '${hardid//\'/\'\'}'")" = "工作中" ]
}

take_screenshot() {
  local file=$1
  if command -v import >/dev/null; then
    import -window root "$file" 2>/dev/null && say "screenshot: $file"
  else
    xwd -root -silent -out "${file%.png}.xwd" 2>/dev/null && say "screenshot: ${file%.png}.xwd"
  fi
}

is_active() {
  [ "$(active_window)" = "$1" ]
}

# Makes the window the active one when the window manager has not done so.
activate() {
  local id=$1
  wait_for 3 is_active "$id" && return 0
  say "window $id was not made active by the window manager; activating it"
  xdotool windowactivate --sync "$id" >/dev/null 2>&1
}

fail_on_screen() {
  say "active window: $(active_window) \"$(active_name)\"" >&2
  say "windows on screen:" >&2
  window_names >&2
  take_screenshot "$build/x11-$x11_test-failure.png"
  fail "$*"
}

login_window=""
login_shown() {
  till_alive
  login_window=$(visible_windows 'Tradevo' | head -1)
  [ -n "$login_window" ]
}

# The float is asked at the first login of a shift; a resumed shift goes straight on.
float_prompt=""
float_asked_or_shift_running() {
  till_alive
  float_prompt=$(visible_windows '^确认$' | head -1)
  [ -n "$float_prompt" ] || shift_running
}

main_ready() {
  till_alive
  shift_running && [ -z "$(visible_windows 'Tradevo')" ] && [ -z "$(visible_windows '^确认$')" ] \
    && [[ "$(active_name)" == *TILLMAX* ]]
}
