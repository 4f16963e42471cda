#!/usr/bin/env bash
# The installed game: `cmake --install` into a temporary prefix, the menu
# entry checked, and the game its Exec names started from a folder without
# pictures. Both pictures then come from <prefix>/share/nuukan-game: the
# installed game never looks in the source tree, as the last step shows.
# Usage: installed_game.sh <built game> <assets> <build folder>
build=$(realpath "$3")
source "$(dirname "$0")/lib.sh" "$1" "$2" "$build/tests/e2e/close_window"
prefix="$work/prefix"
data="$prefix/share/nuukan-game"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$work/install.log")"

entry="$prefix/share/applications/nuukan-game.desktop"
expect_valid_desktop_entry "$entry"
grep -qx 'Name=ヌーカンを探せ' "$entry" || fail "the entry's Name"
grep -qx 'Categories=Game;' "$entry" || fail "the entry's Categories"
icon=$(sed -n 's/^Icon=//p' "$entry")
echo "ok: the desktop entry is valid"

expect_icons "$prefix/share/icons" "$icon"
echo "ok: the icon is there at 64, 128 and 256 px, and at twice each"
expect_pictures_in "$data"
echo "ok: the pictures and their 2 × files are in $data"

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

expect_both_pictures_on_screen

# Without its data folder's timer the installed game stops, and names only the
# working folder and the data folder: the source tree's assets never count.
expect_stop_without_data_folder_timer "$data"
echo "ok: the pictures came from the data folder, not the source tree"
