#!/usr/bin/env bash
# A whole round of the exe under wine, on a busy machine: with every core
# kept busy, as in the Qt round, the round lasts 60.0 ± 0.3 real seconds
# from the first board on screen to the first result frame, no displayed
# second lasts more than 1.3 s, and it ends on the result screen;
# C:\dorozeroda\high.txt then holds the round's score. No other test runs
# beside it.
# Usage: whole_round.sh EXE ASSETS PREFIX HOST_TOOLS
source "$(dirname "$0")/lib.sh"
start_xvfb
start_wine
prepare_folder
start_game
high_file="$WINEPREFIX/drive_c/dorozeroda/high.txt"

start_busy_cores
# Cell (0, 3): pink on the title screen, white or red on the board, pink
# again on the result screen (cell (0, 0) lies under the white font button);
# the countdown's digits lie left of the timer picture.
"$tools/round_watch" $((origin_x + 53)) $((origin_y + 203)) \
  $((origin_x + 755)) $((origin_y + 470)) 90 60 90 >"$work/round" &
watch_pid=$!
settle 0.3
timeout 5 xdotool key Return
for _ in $(seq 100); do
  grep -q '^board ' "$work/round" && break
  sleep 0.1
done
grep -q '^board ' "$work/round" || fail "no board within 10 s of Enter"
click_every_cell
wait "$watch_pid" || fail "no result screen within 90 s: $(tail -c 300 "$work/round")"
stop_busy_cores
check_round_timing "$work/round"

settle
on_result_screen || fail "no \"Time is up!\" on the result screen, or the board still shown"
echo "ok: the result screen"

[ -f "$high_file" ] || fail "no high-score file at C:\\dorozeroda\\high.txt"
score=$(cat "$high_file")
[[ "$score" =~ ^[1-9][0-9]*$ ]] || fail "the high-score file holds '$score', not the round's score"
echo "ok: C:\\dorozeroda\\high.txt holds the score, $score"

press_key Return
shot title
expect_title_screen title "Enter did not return to the title screen"
echo "ok: Enter returns to the title screen"
