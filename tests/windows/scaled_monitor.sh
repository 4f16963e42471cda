#!/usr/bin/env bash
# The exe under wine on a 1920 × 1080 screen at 150 % (LogPixels 144): the
# canvas at 150 % would make a window taller than the screen, so the game
# takes the largest scale at which the whole window fits the work area,
# draws at it, and maps a click back to the cell under the pointer.
# Usage: scaled_monitor.sh EXE ASSETS PREFIX HOST_TOOLS WINDOW_PLACE_EXE
source "$(dirname "$0")/lib.sh"
place_exe=$5
start_xvfb 1920x1080
start_wine
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
  >/dev/null 2>&1 || fail "cannot set LogPixels in the prefix"
prepare_folder
start_game

place=$(timeout 30 wine "$place_exe" 2>/dev/null | tr -d '\r') || fail "the game's window was not found"
echo "under wine: $place"
read -r _ window_box _ client_size _ work_box _ dpi <<<"$place"
[ "$dpi" = 144 ] || fail "the screen is at $dpi dpi, not 144"
# WIDTHxHEIGHT+LEFT+TOP, split.
box() { tr 'x+' '  ' <<<"$1"; }
read -r ww wh wl wt <<<"$(box "$window_box")"
read -r aw ah al at <<<"$(box "$work_box")"
[ "$wl" -ge "$al" ] && [ "$wt" -ge "$at" ] && [ $((wl + ww)) -le $((al + aw)) ] &&
  [ $((wt + wh)) -le $((at + ah)) ] || fail "the window $window_box leaves the work area $work_box"
echo "ok: the window $window_box lies within the work area $work_box"

# The canvas keeps its shape, smaller than 150 % and larger than 100 %.
read -r cw ch <<<"$(tr 'x' ' ' <<<"$client_size")"
[ "$WIDTH" = "$cw" ] && [ "$HEIGHT" = "$ch" ] || fail "X shows ${WIDTH}x$HEIGHT, Windows $client_size"
[ "$cw" -gt 1100 ] && [ "$cw" -lt 1650 ] || fail "a client area $client_size: not scaled to fit"
[ $((cw * 700)) = $((ch * 1100)) ] || fail "a client area $client_size: not the canvas's shape"
echo "ok: a client area of $client_size"

# Canvas pixels to the client area's device pixels.
device() { awk -v c="$1" -v w="$cw" 'BEGIN { printf "%d", c * w / 1100 + 0.5 }'; }
press_key Return
click_at "$(device 625)" "$(device 625)"
shot marked
expect_pixel marked "$(device 603)" "$(device 603)" FF0000 "a click on cell (11, 11) marks it"
expect_pixel marked "$(device 553)" "$(device 603)" FFFFFF "cell (10, 11) stays unmarked"
expect_pixel marked "$(device 603)" "$(device 553)" FFFFFF "cell (11, 10) stays unmarked"
echo "ok: a click on cell (11, 11) marks cell (11, 11)"
