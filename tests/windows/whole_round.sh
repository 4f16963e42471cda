#!/usr/bin/env bash
# A whole round of the exe under wine on a busy machine: with one process
# spinning on each core from Enter to the result screen, the round lasts
# 60.0 ± 0.3 real seconds from the first board on screen to the first result
# frame, no displayed second lasts more than 1.3 s, and it ends on the
# result screen; C:\dorozeroda\high.txt then holds the round's score.
# Usage: whole_round.sh EXE ASSETS PREFIX HOST_TOOLS
# Frames late from a busy machine are made up at the next wake-up, so the
# load stretches no second; ctest runs this test alone all the same, so
# that no other test adds a load the test did not choose.
source "$(dirname "$0")/lib.sh"
start_xvfb
# The X server and the watchers below measure the game: they run above the
# load, as the game and its wineserver do, so that what they time is the
# game's lateness and not their own.
renice -n -10 -p "$xvfb_pid" >/dev/null 2>&1 || true
start_wine
prepare_folder
start_game
high_file="$WINEPREFIX/drive_c/dorozeroda/high.txt"

# Cell (0, 3): pink on the title screen, white or red on the board, pink
# again on the result screen. (Cell (0, 0) lies under the white font button.)
watch() { nice -n -10 "$tools/x11_pixel_watch" $((origin_x + 53)) $((origin_y + 203)) "$@"; }
watch FFFFFF 10 >"$work/started" &
watch_pid=$!
# The countdown's digits, left of the timer picture: each change starts a
# displayed second.
nice -n -10 "$tools/x11_region_watch" $((origin_x + 755)) $((origin_y + 470)) 90 60 120 >"$work/countdown" &
countdown_pid=$!
start_busy_cores
settle 0.3
timeout 5 xdotool key Return
wait "$watch_pid" || fail "no board within 10 s of Enter"
started=$(cat "$work/started")
click_every_cell
ended=$(watch FFE1F2 75) || fail "no result screen 75 s after the board showed"
stop_busy_cores
settle 0.5
kill "$countdown_pid" 2>/dev/null || true
wait "$countdown_pid" 2>/dev/null || true
elapsed=$((ended - started))
echo "the round lasted $elapsed ms beside $(nproc) busy processes (load average $(cut -d' ' -f1-3 /proc/loadavg))"

# The seconds shown, from the board to the result screen. The first frame
# shows 61 for one frame only, and a change within 100 ms of the one before
# is the same repaint seen half done. The last second ends where the result
# frame clears the countdown, which the watcher may see a little before or
# after cell (0, 3) turns pink.
series=$(awk -v start="$started" -v end="$ended" '
  BEGIN { last = start }
  $1 > start && $1 <= end + 500 && $1 - last >= 100 { print $1 - last; last = $1 }' "$work/countdown")
echo "the displayed seconds, in ms:" $series
seconds=$(sort -n <<<"$series")
longest=$(tail -n 1 <<<"$seconds")
echo "$(wc -l <<<"$seconds") displayed seconds, from $(head -n 1 <<<"$seconds") to $longest ms"
[ "$elapsed" -ge 59700 ] && [ "$elapsed" -le 60300 ] ||
  fail "the round lasted $elapsed ms, not 60.0 ± 0.3 s"
[ "$longest" -le 1300 ] || fail "a displayed second lasted $longest ms, more than 1.3 s"
echo "ok: a round of 60.0 ± 0.3 s, no displayed second over 1.3 s"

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
