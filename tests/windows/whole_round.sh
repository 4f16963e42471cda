#!/usr/bin/env bash
# A whole round of the exe under wine, from the first board on screen to the
# result screen, lasts 60 real seconds, and ends on the result screen; C:\dorozeroda\high.txt then
# holds the round's score.
# Usage: whole_round.sh EXE ASSETS PREFIX HOST_TOOLS [LONGEST_MS]
# The round never ends early: ticks are skipped, never burst. It may end
# late, by every tick the machine let pass: under wine each tick wakes the
# wineserver and then the game, and on a loaded machine those wake-ups come
# late often enough to add seconds. ctest therefore runs this test alone;
# LONGEST_MS (default 60500) is there to measure a busy machine by hand.
source "$(dirname "$0")/lib.sh"
longest=${5:-60500}
start_xvfb
start_wine
prepare_folder
start_game
high_file="$WINEPREFIX/drive_c/dorozeroda/high.txt"

# Cell (0, 3): pink on the title screen, white or red on the board, pink
# again on the result screen. (Cell (0, 0) lies under the white font button.)
watch() { "$tools/x11_pixel_watch" $((origin_x + 53)) $((origin_y + 203)) "$@"; }
watch FFFFFF 10 >"$work/started" &
watch_pid=$!
settle 0.3
timeout 5 xdotool key Return
wait "$watch_pid" || fail "no board within 10 s of Enter"
started=$(cat "$work/started")
click_every_cell
ended=$(watch FFE1F2 75) || fail "no result screen 75 s after the board showed"
elapsed=$((ended - started))
echo "the round lasted $elapsed ms"
[ "$elapsed" -ge 59500 ] && [ "$elapsed" -le "$longest" ] ||
  fail "the round lasted $elapsed ms, not 59.5 to $((longest / 1000)).$(printf '%03d' $((longest % 1000))) s"
echo "ok: a round of 59.5 to $((longest / 1000)).$(printf '%03d' $((longest % 1000))) s"

settle
shot result
[ "$(count_colour result 300 100 500 100 000000)" -gt 300 ] || fail "no \"Time is up!\" on the result screen"
[ "$(count_colour result 60 160 580 480 FFFFFF)" -lt 50 ] || fail "the board is still shown"
echo "ok: the result screen"

[ -f "$high_file" ] || fail "no high-score file at C:\\dorozeroda\\high.txt"
score=$(cat "$high_file")
[[ "$score" =~ ^[1-9][0-9]*$ ]] || fail "the high-score file holds '$score', not the round's score"
echo "ok: C:\\dorozeroda\\high.txt holds the score, $score"

press_key Return
shot title
[ "$(count_colour title 250 40 600 120 FF0000)" -gt 500 ] || fail "Enter did not return to the title screen"
echo "ok: Enter returns to the title screen"
