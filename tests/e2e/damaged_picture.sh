#!/usr/bin/env bash
# A truncated PNG in place of a picture stops the game before any window
# appears, with exit status 1 and a message naming the file and the folder.
# The game runs from outside its build folder, where it has no other place
# to find its pictures.
# Usage: damaged_picture.sh GAME ASSETS CLOSE_WINDOW tensin|timer_nu
source "$(dirname "$0")/lib.sh"
picture="$4.png"
start_xvfb
prepare_folder
# Past the signature and the header, so that it is plainly a PNG, cut short.
size=$(stat -c %s "$work/play/$picture")
head -c $((size / 2)) "$assets/$picture" >"$work/play/$picture"

copy=$(game_outside_build)
status=0
(cd "$work/play" && timeout 20 "$copy") >"$work/game.out" 2>"$work/game.err" || status=$?
[ "$status" = 1 ] || fail "exit status $status, not 1"
message=$(grep '^nuukan_game: ' "$work/game.err") || fail "no message from the game: $(cat "$work/game.err")"
[ "$(wc -l <<<"$message")" = 1 ] || fail "more than one message: $message"
grep -qF "$picture" <<<"$message" || fail "the message does not name the file: $message"
grep -qF "$work/play" <<<"$message" || fail "the message does not name the folder: $message"
# libpng itself prints its own complaint first; nothing else may appear.
others=$(grep -v -e '^nuukan_game: ' -e '^libpng error: ' "$work/game.err" || true)
[ -z "$others" ] || fail "other output on stderr: $others"
! xdotool search --name 'ヌーカンを探せ' >/dev/null 2>&1 || fail "a window appeared"
echo "ok: $message"
