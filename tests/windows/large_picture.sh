#!/usr/bin/env bash
# A picture far larger than the game takes (20,000 × 20,000 pixels, a
# 1.6 MB file that would decode to 1.6 GB): the game reads its size before
# decoding it, says in a message box that it is too large, exits with
# status 1 once that is dismissed, and never holds more than 100 MB.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_wine
prepare_folder
"$tools/blank_png" 20000 20000 "$work/play/tensin.png" || fail "cannot write the large picture"

launch
settle 0.5
# The resident set's high-water mark (VmHWM) of the process running the
# exe, from the kernel: the most it ever held, up to the message box that
# follows the refusal. wine runs the exe in a descendant of the launch.
descendants() {
  local child
  for child in $(ps -o pid= --ppid "$1"); do
    echo "$child"
    descendants "$child"
  done
}
peak_kb=0
for pid in $(descendants "$game_pid"); do
  tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qi 'nuukan_game\.exe' || continue
  kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
  [ "${kb:-0}" -gt "$peak_kb" ] && peak_kb=$kb
done
[ "$peak_kb" -gt 0 ] || fail "the exe's process was not found under the launch"
echo "the game's process held at most $((peak_kb / 1024)) MB"

read_geometry
[ "$WIDTH" != 1100 ] || fail "a game window showed, not a message box"
timeout 5 xdotool windowfocus --sync "$window" || true
timeout 5 xdotool key --window "$window" Return
wait_for_exit 20
[ "$exit_status" = 1 ] || fail "exit status $exit_status, not 1"
grep -qF "tensin.png" "$work/game.err" && grep -qF "too large: 20000 × 20000 pixels" "$work/game.err" ||
  fail "the message does not say the picture is too large: $(cat "$work/game.err")"
echo "ok: $(tr '\n' ' ' <"$work/game.err")"
[ "$peak_kb" -lt $((100 * 1024)) ] || fail "the game held $((peak_kb / 1024)) MB, not less than 100 MB"
echo "ok: less than 100 MB held"
