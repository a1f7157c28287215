#!/usr/bin/env bash
# An operator's session with the real program on a virtual X server, driven by xdotool with the mouse
# and the keyboard: open a certificate through the menu and its dialog, type into fields, move the focus
# with the mouse, open menus, save, and read the certificate file back.
#   - a keystroke into a field whose loaded text is longer than its limit leaves the text whole;
#   - opening the "Файл" menu and the save command leave an hours value being typed as typed;
#   - a failed hours normalisation shows one box for one leave of the field.
# Usage: operator-session.sh CERTPRINT [SCREENSHOT_FOLDER]
# Exits with 77 (skipped) where Xvfb or xdotool is missing or no X server can start.
set -euo pipefail

program="$1"
shots="${2:-}"

skip() {
  echo "SKIPPED: $*"
  exit 77
}
for tool in Xvfb xdotool iconv; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/common.sh installs it)"
done

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  # What the program itself said (a sanitizer's report among it) tells why.
  [ -f "$work/program.log" ] && tail -n 40 "$work/program.log"
  if [ -n "$shots" ]; then
    mkdir -p "$shots"
    import -window root "$shots/operator-session-failure.png" 2>/dev/null || true
  fi
  exit 1
}

# A display of its own: Xvfb picks a free number and writes it when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || skip "no X server could start: $(tail -n 3 "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || skip "no X server could start"
export DISPLAY=":$(head -n 1 "$work/display")"

mkdir -m 700 "$work/runtime"
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME

# A certificate as the Windows program wrote it (Windows-1251), whose first line holds 70 characters
# where an operator may type 58, and whose second hours value is not yet normalised.
long_name="Частное образовательное учреждение дополнительного профессионального ор"
certificate="$work/certificate.vod"
{
  printf '[Слева]\r\nedit_1=%s\r\n' "$long_name"
  printf 'edit_2=\r\nedit_3=г. Тверь\r\nedit_4=7719\r\nedit_5=Ivanov Test\r\n'
  printf 'edit_6=Подготовка водителей категории «B»\r\nedit_7=Водитель\r\nedit_8=B\r\n'
  printf 'edit_9=Петров П.П.\r\nedit_10=124\r\n'
  printf 'date1=15.01.2024\r\ndate2=28.03.2024\r\ndate3=04.04.2024\r\ndate4=05.04.2024\r\n'
  printf '[Таблица]\r\nedt_1=32\r\nedt_2=0,55\r\n'
  for n in 3 4 5 6 7 8 9 10; do printf 'edt_%d=1\r\n' "$n"; done
  printf 'edt_11=40,55\r\n'
} | iconv -f UTF-8 -t CP1251 >"$certificate"

saved() { # section key: the value the certificate file holds
  iconv -f CP1251 -t UTF-8 "$certificate" | tr -d '\r' |
    awk -v section="[$1]" -v key="$2" '/^\[/ { inside = ($0 == section) } inside && index($0, key "=") == 1 {
      print substr($0, length(key) + 2) }'
}

# Where the controls are: their place on the entry area, below the menu bar (16 pixels); the main
# window sits at 0,0 without a window manager.
declare -A place=(
  [Edit_1]="43 75 365 22" [edt_1]="736 162 51 21" [edt_2]="736 193 51 21" [edt_3]="737 225 51 21"
)
click_control() {
  read -r x y w h <<<"${place[$1]}"
  xdotool mousemove $((x + w / 2)) $((y + h / 2 + 16)) click 1
  sleep 0.3
}
keys() {
  xdotool key --delay 60 "$@"
  sleep 0.3
}
type_text() {
  xdotool type --delay 60 "$1"
  sleep 0.3
}
# The program's windows: the main window has the certificate's caption, its message boxes the
# program's name.
window_names() {
  for id in $(xdotool search --onlyvisible --class certprint 2>/dev/null); do xdotool getwindowname "$id"; done
}
boxes() {
  window_names | grep -cx "$(basename "$program")" || true
}
wait_until() { # description command…: up to 10 s for the program to get there
  local what="$1"
  shift
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.2
  done
  fail "$what"
}
has_window() { window_names | grep -qx "$1"; }
windows_at_least() { [ "$(window_names | wc -l)" -ge "$1" ]; }
boxes_are() { [ "$(boxes)" -eq "$1" ]; }
boxes_at_least() { [ "$(boxes)" -ge "$1" ]; }
# Clicks the "Файл" menu's title and picks its n-th item with the keyboard.
file_menu_item() {
  xdotool mousemove 22 7 click 1
  sleep 0.4
  for _ in $(seq "$1"); do xdotool key Down; done
  keys Return
}
screenshot() {
  [ -z "$shots" ] && return 0
  mkdir -p "$shots"
  import -window root -crop 1010x700+0+0 "$shots/$1.png"
}

# The operator's locale is Russian (the program takes number and date formats from it).
LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 "$program" >"$work/program.log" 2>&1 &
app_pid=$!
wait_until "the main window did not come up" has_window "Свидетельство о профессии водителя (А5- формат 2019)"

echo "== open the certificate through Файл → Открыть and its dialog"
file_menu_item 1
wait_until "the open dialog did not come up" windows_at_least 2
type_text "$certificate"
keys Return
wait_until "the certificate did not open" has_window "Ivanov Test"

echo "== End and a letter in the 70-character field; 4,44 typed into an hours field; the Файл menu opened"
click_control Edit_1
keys End
type_text x
click_control edt_3
keys ctrl+a
type_text "4,44"
xdotool mousemove 22 7 click 1
sleep 0.5
screenshot operator-session-file-menu
keys Escape

echo "== Файл → Сохранить"
file_menu_item 3
wait_until "no box said the file was saved" boxes_are 1
keys Return
wait_until "the box stayed" boxes_are 0
[ "$(saved Слева edit_1)" = "$long_name" ] || fail "edit_1 saved as '$(saved Слева edit_1)'"
[ "$(saved Таблица edt_3)" = "4,44" ] || fail "the hours being typed were saved as '$(saved Таблица edt_3)'"
[ "$(saved Таблица edt_2)" = "0,55" ] || fail "another hours field was saved as '$(saved Таблица edt_2)'"
echo "ok: the long field and the hours being typed were saved as they were"

echo "== abc in an hours field, then a click into the next"
click_control edt_1
keys ctrl+a
type_text abc
click_control edt_2
wait_until "no error box came up" boxes_at_least 1
sleep 1 # a second box would come up at once
screenshot operator-session-hours-error
[ "$(boxes)" -eq 1 ] || fail "$(boxes) error boxes for one leave of the field"
keys Return
wait_until "the error box stayed" boxes_are 0
sleep 1
[ "$(boxes)" -eq 0 ] || fail "another error box came up after the first was closed"
echo "ok: one error box for one leave"

echo "== Файл → Выход, with abc still in the field: no leave, no box"
file_menu_item 4
wait "$app_pid" || fail "the program ended with status $?"
app_pid=""
echo "PASSED"
