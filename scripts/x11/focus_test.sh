#!/usr/bin/env bash
# Drives the real tillfront under Xvfb and openbox from the keyboard and checks, after every box
# and window that opens or closes, which window is active, what its title says and which window
# owns it: the login (with a wrong password first), the float, the ready till, the password
# changed three times in a row, a handover, lock and unlock (with a wrong password first), and
# the exit question cancelled and then confirmed. A barcode typed after each return to the main
# window must reach the sale through the item-code entry. Leaves screenshots of the login and of
# the ready till in the build folder.
#
#   focus_test.sh TILLFRONT_BUILD_DIR
#
# Exit 0 passed, 1 failed, 77 skipped (X tools missing and CI not set).
set -uo pipefail

x11_test=focus_test
# shellcheck source=scripts/x11/x11_session.sh
source "$(dirname "$0")/x11_session.sh"

readonly kOperator=admin
readonly kFloat=100
readonly kAppTitle=CorvelaPOS终端
readonly kLoginTitle='Tradevo前台零售平台(1201)  登录'
readonly kMainTitle='*TILLMAX*'
# How far the middle of a box may lie from the middle of its owner: the frame and the title bar.
readonly kCentreSlack=40

x11_begin "${1:-}" 190
make_program_folder
barcode=$(store_query "
  select g.goods_bar from goods g
    join m_goods m on m.goods_id = g.id and m.macid in (select macid from m_mac)
    join produits p on p.goods_id = g.id and p.house_id in (select houseid from m_mac)
  where p.produits_number > 0 and g.goods_stop = 0 and length(g.goods_bar) between 12 and 13
  order by g.id limit 1")
[ -n "$barcode" ] || fail "the demo store has no barcode in stock"

# --- checks ----------------------------------------------------------------------------------

active=""
# True when the active window's title matches the pattern (a bash pattern; "" for a blank title).
active_titled() {
  till_alive
  active=$(active_window)
  [ -n "$active" ] || return 1
  local title
  title=$(xdotool getwindowname "$active" 2>/dev/null) || return 1
  if [ -z "$1" ]; then
    [ -z "${title// /}" ]
  else
    # shellcheck disable=SC2053  # the pattern is meant to match
    [[ "$title" == $1 ]]
  fi
}

# Waits until a window of that title is active; its id is left in $active.
expect_active() {
  local pattern=$1 what=$2
  wait_for $kStepTimeout active_titled "$pattern" \
    || fail_on_screen "$what: no active window titled \"$pattern\" within ${kStepTimeout}s"
  say "$what: \"$(xdotool getwindowname "$active")\" is active"
}

transient_for() {
  local hex
  hex=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-fA-F]*\).*/\1/p')
  [ -n "$hex" ] && echo $((hex))
}

centre_of() {
  local X=0 Y=0 WIDTH=0 HEIGHT=0
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$')"
  echo "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
}

# The box stands over the window that asked for it: owned by it and centred on it.
expect_over() {
  local box=$1 owner=$2 what=$3 bx by ox oy
  [ "$(transient_for "$box")" = "$owner" ] \
    || fail_on_screen "$what: owned by window $(transient_for "$box"), not by $owner \"$(xdotool getwindowname "$owner")\""
  read -r bx by < <(centre_of "$box")
  read -r ox oy < <(centre_of "$owner")
  local dx=$((bx - ox)) dy=$((by - oy))
  if [ ${dx#-} -gt $kCentreSlack ] || [ ${dy#-} -gt $kCentreSlack ]; then
    fail_on_screen "$what: centred at $bx,$by, its owner at $ox,$oy"
  fi
}

closed() {
  ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

expect_closed() {
  wait_for $kStepTimeout closed "$1" || fail_on_screen "$2: \"$1\" is still open"
}

main_window=""
main_shown() {
  main_window=$(visible_windows 'TILLMAX' | head -1)
  [ -n "$main_window" ]
}

# The window is on screen and painted: a strip of it, clear of any box in the middle of the
# screen, is not the black of the bare X screen.
expect_drawn() {
  local file=$1 what=$2 brightness
  take_screenshot "$file"
  command -v convert >/dev/null || return 0
  brightness=$(convert "$file" -crop 120x300+20+200 +repage -format '%[fx:mean]' info: 2>/dev/null)
  awk -v b="${brightness:-0}" 'BEGIN { exit !(b > 0.5) }' \
    || fail_on_screen "$what: the main window is not drawn (brightness ${brightness:-unknown} beside the box)"
}

sale_lines=0
line_count_is() {
  till_alive
  [ "$(store_query "select count(*) from m_sales_t")" = "$1" ]
}

# The keys reach the item-code entry: a typed barcode becomes a sale line.
expect_item_code_entry() {
  local what=$1
  xdotool type --delay 20 "$barcode"$'\r'
  sale_lines=$((sale_lines + 1))
  wait_for $kStepTimeout line_count_is $sale_lines \
    || fail_on_screen "$what: the typed barcode did not reach the item-code entry"
  say "$what: the typed barcode became sale line $sale_lines"
}

# --- the cashier's session -------------------------------------------------------------------

start_tillfront

wait_for $kStepTimeout login_shown || fail_on_screen "no login window within ${kStepTimeout}s"
expect_active "$kLoginTitle" "login"
login=$active
main_shown || fail_on_screen "login: the main window is not on screen behind the login"
[ "$(transient_for "$login")" = "$main_window" ] || fail_on_screen "login: not owned by the main window"
expect_drawn "$build/x11-login.png" "login"

xdotool type --delay 20 "$kOperator"
xdotool key Return
xdotool type --delay 20 "wrong"
xdotool key Return
expect_active '错误' "wrong password"
expect_over "$active" "$login" "wrong password box"
xdotool key Return
expect_closed '^错误$' "wrong password box"
expect_active "$kLoginTitle" "wrong password confirmed"
# The wrong password is selected: typing replaces it.
xdotool type --delay 20 "$kOperator"
xdotool key Return

expect_active '确认' "float"
expect_over "$active" "$main_window" "float prompt"
xdotool type --delay 20 "$kFloat"
xdotool key Return

expect_active "$kMainTitle" "ready"
[ "$active" = "$main_window" ] || fail_on_screen "ready: another window titled like the main window is active"
closed 'Tradevo' || fail_on_screen "ready: the login is still on screen"
shift_running || fail_on_screen "ready: the shift is not running"
expect_drawn "$build/x11-ready.png" "ready"

password=$kOperator
for round in 1 2 3; do
  xdotool key ctrl+F1
  expect_active '更改密码' "password change $round"
  chpwd=$active
  expect_over "$chpwd" "$main_window" "password window $round"
  xdotool type --delay 20 "$password"
  xdotool key Return
  xdotool type --delay 20 "new$round"
  xdotool key Return
  xdotool type --delay 20 "new$round"
  xdotool key Return
  expect_active "$kAppTitle" "password changed $round"
  expect_over "$active" "$chpwd" "password changed box $round"
  xdotool key Return
  expect_closed '^更改密码$' "password change $round"
  expect_active "$kMainTitle" "after password change $round"
  password=new$round
done

# A handover hides the main window and logs in again: the changed password lets the operator in.
xdotool key ctrl+F10
expect_active "$kLoginTitle" "handover"
closed 'TILLMAX' || fail_on_screen "handover: the main window is still on screen"
xdotool type --delay 20 "$kOperator"
xdotool key Return
xdotool type --delay 20 "$password"
xdotool key Return
expect_active "$kMainTitle" "after the handover"
expect_item_code_entry "after the handover"

xdotool key ctrl+F4
expect_active '收银软件' "lock"
lock=$active
closed 'TILLMAX' || fail_on_screen "lock: the main window is still on screen"
xdotool type --delay 20 "wrong"
xdotool key Return
expect_active '注意' "wrong unlock password"
expect_over "$active" "$lock" "wrong unlock password box"
xdotool key Return
expect_active '收银软件' "wrong unlock password confirmed"
xdotool key ctrl+a
xdotool type --delay 20 "$password"
xdotool key Return
expect_closed '^收银软件$' "unlock"
expect_active "$kMainTitle" "unlocked"
expect_item_code_entry "after the unlock"

xdotool key shift+F4
expect_active '' "exit question"
expect_over "$active" "$main_window" "exit question"
xdotool key Escape
expect_active "$kMainTitle" "exit cancelled"
expect_item_code_entry "after the exit question"

xdotool key shift+F4
expect_active '' "exit question again"
xdotool key Return
till_ended() { ! kill -0 "$till_pid" 2>/dev/null; }
wait_for $kStepTimeout till_ended || fail_on_screen "the program did not end after the exit was confirmed"
wait "$till_pid"
status=$?
till_pid=""
[ $status -eq 0 ] || fail "the program ended with status $status"
if sanitizer_reported; then
  fail "tillfront made a sanitizer report: $(cat "$work/tillfront.log")"
fi
say "PASS: every box opened over the window that asked, and the keys always had a window"
