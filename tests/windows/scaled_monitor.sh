#!/usr/bin/env bash
# The exe under wine on a 1920 × 1080 screen at 150 % (LogPixels 144): the
# canvas at 150 % would make a window taller than the screen, so the game
# takes the largest scale at which the whole window fits the work area,
# draws at it, and maps a click back to the cell under the pointer.
# Usage: scaled_monitor.sh EXE ASSETS PREFIX HOST_TOOLS WINDOW_PLACE_EXE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/scaled_window.sh"
place_exe=$5
start_xvfb 1920x1080
start_wine
set_screen_dpi 144
prepare_folder
start_game

read_window_place
echo "under wine: window $place_window client $place_client work $place_work dpi $place_dpi"
[ "$place_dpi" = 144 ] || fail "the screen is at $place_dpi dpi, not 144"
window_within_work_area || fail "the window $place_window leaves the work area $place_work"
echo "ok: the window $place_window lies within the work area $place_work"

# The canvas keeps its shape, smaller than 150 % and larger than 100 %.
read -r cw ch <<<"$(tr 'x' ' ' <<<"$place_client")"
[ "$WIDTH" = "$cw" ] && [ "$HEIGHT" = "$ch" ] || fail "X shows ${WIDTH}x$HEIGHT, Windows $place_client"
[ "$cw" -gt 1100 ] && [ "$cw" -lt 1650 ] || fail "a client area $place_client: not scaled to fit"
[ $((cw * 700)) = $((ch * 1100)) ] || fail "a client area $place_client: not the canvas's shape"
echo "ok: a client area of $place_client"

expect_click_marks_last_cell "$cw"
