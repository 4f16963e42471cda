#!/usr/bin/env bash
# A whole round on the real window, on a busy machine: with every core kept
# busy, the round lasts 60.0 ± 0.3 s from the first board on screen to the
# first result screen, and no displayed second lasts longer than 1.3 s. Then
# the high-score file holds the score, and Enter leads back to the title.
# Usage: whole_round.sh GAME ASSETS CLOSE_WINDOW ROUND_WATCH
source "$(dirname "$0")/lib.sh"
round_watch=$4
start_xvfb
prepare_folder
start_game
high_file="$HOME/.local/share/dorozeroda/high.txt"

start_busy_cores
# Cell (0, 3) is pink on the title and result screens and white on the
# board; the countdown is centred on (800, 500).
"$round_watch" $((origin_x + 53)) $((origin_y + 203)) $((origin_x + 750)) $((origin_y + 465)) 100 70 80 \
  >"$work/round" &
watch_pid=$!
settle 0.3
timeout 5 xdotool key Return
wait "$watch_pid" || fail "no board, or no result screen 80 s after Enter: $(head -c 300 "$work/round")"
stop_busy_cores
check_round_timing "$work/round"

settle
on_result_screen || fail "the board went, but this is not the result screen"
echo "ok: the result screen"
[ -f "$high_file" ] || fail "no high-score file at $high_file"
[ "$(cat "$high_file")" = 0 ] || fail "the high-score file holds '$(cat "$high_file")', not 0"
echo "ok: the high-score file holds 0"

press_key Return
shot title
expect_title_screen title "Enter did not return to the title screen"
echo "ok: Enter returns to the title screen"
