#!/usr/bin/env bash
# The exe under wine on a 1920 × 1080 screen at 150 % (LogPixels 144),
# refitting while the scale stays: a panel that takes the bottom 48 px
# makes the window fit above it (WM_SETTINGCHANGE for SPI_SETWORKAREA), and
# a resolution of 1600 × 900 makes it fit again (WM_DISPLAYCHANGE); a click
# then still marks the cell under the pointer.
# Usage: work_area.sh EXE ASSETS PREFIX HOST_TOOLS WINDOW_PLACE_EXE CHANGE_SCREEN_EXE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/scaled_window.sh"
place_exe=$5
change_exe=$6
start_xvfb 1920x1080
start_wine
set_screen_dpi 144
prepare_folder
start_game

# Waits up to 10 s for wine to report the work area $1.
wait_for_work_area() {
  for _ in $(seq 50); do
    read_window_place
    [ "$place_work" = "$1" ] && return
    sleep 0.2
  done
  fail "wine's work area is $place_work, not $1"
}

# Waits up to 10 s for the window to take the client area $1, and checks
# that X shows it so, within the work area, with the screen's scale as it was.
expect_refit() {
  local client=$1 what=$2
  for _ in $(seq 50); do
    read_window_place
    [ "$place_client" = "$client" ] && break
    sleep 0.2
  done
  [ "$place_client" = "$client" ] ||
    fail "$what: a client area of $place_client, not $client (the window $place_window, the work area $place_work)"
  [ "$place_dpi" = 144 ] || fail "$what: the screen went to $place_dpi dpi"
  window_within_work_area || fail "$what: the window $place_window leaves the work area $place_work"
  eval "$(timeout 5 xdotool getwindowgeometry --shell "$window")"
  [ "${WIDTH}x$HEIGHT" = "$client" ] || fail "$what: X shows ${WIDTH}x$HEIGHT, Windows $client"
  origin_x=$X
  origin_y=$Y
  echo "ok: $what: a client area of $client, the window $place_window within $place_work"
}

# Xvfb takes a mode's size and ignores its timings.
add_mode() {
  timeout 5 xrandr --newmode "$@" && timeout 5 xrandr --addmode screen "$1" || fail "cannot add the mode $1"
}

expect_refit 1628x1036 "no panel: 148 %"

# Wine takes a monitor's work area from the X root's _NET_WORKAREA, which it
# reads again when the screen's mode changes: the panel is reserved there, a
# mode of the same size set, and then the work area announced as a taskbar
# announces it on Windows.
timeout 5 xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, 1920, 1032" ||
  fail "cannot reserve the panel"
add_mode panel 148.5 1920 2008 2052 2200 1080 1084 1089 1125
timeout 5 xrandr --output screen --mode panel || fail "cannot set a mode of the same size"
wait_for_work_area 1920x1032+0+0
timeout 30 wine "$change_exe" work 0 0 1920 1032 || fail "the work area was not changed"
expect_refit 1562x994 "a 48 px panel below: 142 %"

add_mode 1600x900 118.25 1600 1696 1856 2112 900 903 908 934
timeout 30 wine "$change_exe" display 1600 900 || fail "the resolution was not changed"
expect_refit 1342x854 "1600 × 900: 122 %"

expect_click_marks_last_cell 1342
