#!/usr/bin/env bash
# Measures the Windows build under wine and Xvfb, as a player runs it: the
# exe's size, start-up to the first frame on screen, CPU on each screen
# without input (the game's process and its wineserver), and the real length
# of a round. Prints one line per figure. Wine is not Windows: these bound
# what a player sees from below, they are no Windows benchmark.
#
#   scripts/measure-windows.sh [FOLDER]     (after make windows)
#
# With a folder, it also leaves there a screenshot of each screen:
# windows-title.png, windows-play.png and windows-result.png.
screenshots=${1:+$(realpath "$1")}
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-windows"
[ -x "$build/tests/windows/host/x11_pixel_watch" ] || { echo "run make windows first" >&2; exit 1; }
source "$top/tests/windows/lib.sh" "$build/nuukan_game.exe" "$top/assets" "$build/wine/prefix" \
  "$build/tests/windows/host"
watch="$tools/x11_pixel_watch"
echo "exe size: $(stat -c %s "$exe") bytes"

start_xvfb
start_wine
prepare_folder
keep_screen() {
  [ -n "$screenshots" ] || return 0
  shot "$1"
  timeout 20 convert "$work/$1.png" -crop "1100x700+$origin_x+$origin_y" +repage "$screenshots/windows-$1.png"
}
# The game's process and its wineserver, over the next $1 seconds.
cpu_of_both() {
  local game_cpu server_cpu
  read -r game_cpu server_cpu <<<"$(cpu_percent_over "$1" "$exe_pid" "$server")"
  echo "game $game_cpu %, wineserver $server_cpu % of one core"
}

time_to_first_frame "$watch" 1090 710 60
wait_for_window
echo "start-up to first frame on screen: $first_frame_ms ms (wineserver already running)"
read_geometry
exe_pid=$(pgrep -P "$game_pid" | head -n 1 || true)
[ -n "$exe_pid" ] || exe_pid=$game_pid
# This prefix's wineserver does the timers' and the queues' work for it.
server=""
for pid in $(pgrep wineserver || true); do
  if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then server=$pid; fi
done
[ -n "$server" ] || server=$exe_pid
timeout 5 xdotool windowfocus --sync "$window"
timeout 5 xdotool mousemove 1270 790
sleep 2
echo "CPU on the title screen over 20 s: $(cpu_of_both 20)"
keep_screen title

"$watch" $((origin_x + 53)) $((origin_y + 203)) FFFFFF 10 >"$work/round_start" &
watch_pid=$!
sleep 0.3
timeout 5 xdotool key Return
wait "$watch_pid"
round_start=$(cat "$work/round_start")
sleep 2
echo "CPU on the play screen over 20 s: $(cpu_of_both 20)"
for cell in "75 75" "125 75" "175 75" "325 325"; do
  timeout 5 xdotool mousemove --window "$window" $cell click 1
  sleep 0.1
done
timeout 5 xdotool mousemove 1270 790
settle
keep_screen play
sleep $((55 - ($(milliseconds) - round_start) / 1000))
"$watch" $((origin_x + 53)) $((origin_y + 203)) FFE1F2 15 >"$work/round_end"
round_ms=$(($(cat "$work/round_end") - round_start))
echo "real length of a round: $((round_ms / 1000)).$(printf '%03d' $((round_ms % 1000))) s"
sleep 2
echo "CPU on the result screen over 10 s: $(cpu_of_both 10)"
keep_screen result
echo "peak resident memory of the game's process: $(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$exe_pid/status") MB"
