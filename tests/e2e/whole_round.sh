#!/usr/bin/env bash
# A whole round on the real window: about a minute after Enter the result
# screen appears, the high-score file holds the score, and Enter leads back
# to the title screen.
source "$(dirname "$0")/lib.sh"
start_xvfb
prepare_folder
start_game
high_file="$HOME/.local/share/dorozeroda/high.txt"

started=$(milliseconds)
press_key Return
sleep 50
on_result_screen && fail "the round ended within 50 s"
# Cell (0, 0) is white or red while the board is up: a cheap look to poll.
until shot now && [ "$(pixel now 53 53)" = FFE1F2 ]; do
  elapsed=$(($(milliseconds) - started))
  [ "$elapsed" -lt 75000 ] || fail "no result screen after $elapsed ms"
  sleep 0.2
done
elapsed=$(($(milliseconds) - started))
on_result_screen || fail "the board went, but this is not the result screen"
echo "ok: the result screen appeared $elapsed ms after Enter"

[ -f "$high_file" ] || fail "no high-score file at $high_file"
[ "$(cat "$high_file")" = 0 ] || fail "the high-score file holds '$(cat "$high_file")', not 0"
echo "ok: the high-score file holds 0"

press_key Return
shot title
[ "$(count_colour title 250 40 600 120 FF0000)" -gt 500 ] || fail "Enter did not return to the title screen"
echo "ok: Enter returns to the title screen"
