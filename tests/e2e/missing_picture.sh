#!/usr/bin/env bash
# A missing picture stops the game before any window appears.
source "$(dirname "$0")/lib.sh"
start_xvfb
prepare_folder
rm "$work/play/timer_nu.png"

status=0
(cd "$work/play" && timeout 20 "$game") >"$work/game.out" 2>"$work/game.err" || status=$?
[ "$status" = 1 ] || fail "exit status $status, not 1"
[ "$(wc -l <"$work/game.err")" = 1 ] || fail "not one line on stderr: $(cat "$work/game.err")"
grep -q "timer_nu.png" "$work/game.err" || fail "the message does not name the file: $(cat "$work/game.err")"
grep -qF "$work/play" "$work/game.err" || fail "the message does not name the folder: $(cat "$work/game.err")"
! xdotool search --name 'ヌーカンを探せ' >/dev/null 2>&1 || fail "a window appeared"
echo "ok: $(cat "$work/game.err")"
