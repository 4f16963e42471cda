#!/usr/bin/env bash
# Where the game finds its pictures when the working folder lacks one: the
# game in its build folder falls back to the source tree's assets; a copy
# anywhere else with no complete data folder stops before any window appears,
# with one line naming every folder it tried.
source "$(dirname "$0")/lib.sh"
start_xvfb
prepare_folder
rm "$work/play/timer_nu.png"

start_game
echo "ok: the game in its build folder starts with the source tree's pictures"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""

# A copy outside the build folder, whose data folder lacks the timer too.
copy=$(game_outside_build)
mkdir -p "$work/share/nuukan-game"
cp "$assets/tensin.png" "$work/share/nuukan-game/"
status=0
(cd "$work/play" && timeout 20 "$copy") >"$work/game.out" 2>"$work/game.err" || status=$?
[ "$status" = 1 ] || fail "exit status $status, not 1"
[ "$(wc -l <"$work/game.err")" = 1 ] || fail "not one line on stderr: $(cat "$work/game.err")"
grep -q "timer_nu.png" "$work/game.err" || fail "the message does not name the file: $(cat "$work/game.err")"
grep -qF "$work/play (timer_nu.png" "$work/game.err" || fail "the message does not name the working folder: $(cat "$work/game.err")"
grep -qF "$work/share/nuukan-game (timer_nu.png" "$work/game.err" ||
  fail "the message does not name the data folder: $(cat "$work/game.err")"
! grep -qF "$assets" "$work/game.err" || fail "a copy outside the build folder looked in the source tree: $(cat "$work/game.err")"
! xdotool search --name 'ヌーカンを探せ' >/dev/null 2>&1 || fail "a window appeared"
echo "ok: $(cat "$work/game.err")"
