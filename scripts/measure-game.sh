#!/usr/bin/env bash
# Measures the real game under Xvfb, as a player runs it: start-up time, CPU
# on the title and play screens without input, the real length of a round,
# and peak memory. Prints one line per figure.
#
#   scripts/measure-game.sh [build folder]     (default: build)
#
# Best run on an otherwise idle machine: the round's length depends on it.
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
game="$build/nuukan_game"
watch="$build/bench/pixel_watch"
[ -x "$game" ] && [ -x "$watch" ] || { echo "build the game and bench/ first (make bench)" >&2; exit 1; }

source "$top/tests/e2e/lib.sh" "$game" "$top/assets"
start_xvfb
prepare_folder

time_to_first_frame "$watch" 1090 690 20
echo "start-up to first frame painted: $first_frame_ms ms"

wait_for_window
timeout 5 xdotool windowfocus --sync "$window"
xdotool mousemove 1200 780  # off the window: no input reaches the game
sleep 2
echo "CPU on the title screen over 20 s: $(cpu_percent_over 20 "$game_pid") % of one core"

# Cell (0, 3) turns white with the first painted play frame, and pink again
# with the first painted result frame. (Cell (0, 0) will not do: the title
# screen's font button is white there.)
"$watch" 53 203 FFFFFF 10 >"$work/round_start" &
watch_pid=$!
sleep 0.3
xdotool key Return
wait "$watch_pid"
round_start=$(cat "$work/round_start")
sleep 2
echo "CPU on the play screen over 20 s: $(cpu_percent_over 20 "$game_pid") % of one core"
sleep $((55 - ($(milliseconds) - round_start) / 1000))
"$watch" 53 203 FFE1F2 15 >"$work/round_end"
round_ms=$(($(cat "$work/round_end") - round_start))
echo "real length of a round: $((round_ms / 1000)).$(printf '%03d' $((round_ms % 1000))) s"
echo "peak resident memory: $(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$game_pid/status") MB"
