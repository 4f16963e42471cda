#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix, the menu
# entry checked, and the game its Exec names started from a folder without
# pictures. Both pictures then come from <prefix>/share/nuukan-game: the
# installed game never looks in the source tree, as the last step shows.
# Usage: installed_game.sh <built game> <assets> <build folder>
source "$(dirname "$0")/lib.sh"
build=$(realpath "$3")
prefix="$work/prefix"
data="$prefix/share/nuukan-game"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$work/install.log")"

entry="$prefix/share/applications/nuukan-game.desktop"
[ -f "$entry" ] || fail "no desktop entry at $entry"
desktop-file-validate "$entry" >"$work/validate.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate.log")"
[ ! -s "$work/validate.log" ] || fail "desktop-file-validate has remarks: $(cat "$work/validate.log")"
grep -qx 'Name=ヌーカンを探せ' "$entry" || fail "the entry's Name"
grep -qx 'Categories=Game;' "$entry" || fail "the entry's Categories"
icon=$(sed -n 's/^Icon=//p' "$entry")
echo "ok: the desktop entry is valid"

for side in 64 128 256; do
  file="$prefix/share/icons/hicolor/${side}x$side/apps/$icon.png"
  [ -f "$file" ] || fail "no $side px icon at $file"
  [ "$(identify -format '%wx%h' "$file")" = "${side}x$side" ] || fail "$file is not $side px"
done
echo "ok: the icon is there at 64, 128 and 256 px"

game=$(sed -n 's/^Exec=//p' "$entry")
[ "$game" = "$prefix/bin/nuukan_game" ] || fail "Exec is '$game', not the installed game"
[ -x "$game" ] || fail "no installed game at $game"

start_xvfb
prepare_folder
rm "$work/play/tensin.png" "$work/play/timer_nu.png"
start_game

xprop -len 1000000 -id "$window" _NET_WM_ICON >"$work/icon.txt"
grep -q 'Icon (256 x 256)' "$work/icon.txt" || fail "the window has no 256 px icon"
echo "ok: the window has the icon"

shot title
[ -n "$(colour_box title FFF1DE)" ] || fail "no tensin on the title screen"
echo "ok: tensin on the title screen"

# The timer's yellow is in no other picture or drawing.
press_key Return
shot play
[ "$(count_colour play 820 420 160 160 FFC93C)" -gt 1000 ] || fail "no timer on the play screen"
echo "ok: the timer on the play screen"

# Without its data folder's timer the installed game stops, and names only the
# working folder and the data folder: the source tree's assets never count.
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
rm "$data/timer_nu.png"
status=0
(cd "$work/play" && timeout 20 "$game") >"$work/game.out" 2>"$work/game.err" || status=$?
[ "$status" = 1 ] || fail "exit status $status without the data folder's timer, not 1"
grep -qF "$work/play (tensin.png" "$work/game.err" || fail "the working folder is not named: $(cat "$work/game.err")"
grep -qF "$data (timer_nu.png" "$work/game.err" || fail "the data folder is not named: $(cat "$work/game.err")"
! grep -qF "$assets" "$work/game.err" || fail "the installed game looked in the source tree: $(cat "$work/game.err")"
echo "ok: the pictures came from the data folder, not the source tree"
