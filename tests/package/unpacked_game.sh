#!/usr/bin/env bash
# The package's files where Debian puts a game's, and the game unpacked with
# dpkg-deb -x into a temporary root, started from an empty folder: it finds
# its pictures in the unpacked /usr/share/games/nuukan-game. Nothing is
# installed into this system.
# Usage: unpacked_game.sh <deb> <assets> <folder for the screenshots> <close_window>
here=$(dirname "$0")
source "$here/../e2e/lib.sh" "$1" "$2" "$4"
deb=$(realpath "$1")
keep=$(realpath "$3")
root="$work/root"
data="$root/usr/share/games/nuukan-game"

dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
game="$root/usr/games/nuukan_game"
[ -x "$game" ] || fail "no game at /usr/games/nuukan_game"
expect_pictures_in "$data"
# Only /usr/games and /usr/share: no /usr/bin, no /usr/local, nothing in /etc.
strays=$(cd "$root" && find . -type f ! -path './usr/games/*' ! -path './usr/share/*')
[ -z "$strays" ] || fail "files outside /usr/games and /usr/share: $strays"
echo "ok: the game in /usr/games, its pictures and their 2 × files in /usr/share/games/nuukan-game"

entry="$root/usr/share/applications/nuukan-game.desktop"
expect_valid_desktop_entry "$entry"
grep -qx 'Exec=/usr/games/nuukan_game' "$entry" || fail "Exec is not /usr/games/nuukan_game: $(grep ^Exec "$entry")"
grep -qx 'TryExec=/usr/games/nuukan_game' "$entry" || fail "TryExec is not /usr/games/nuukan_game"
icon=$(sed -n 's/^Icon=//p' "$entry")
expect_icons "$root/usr/share/icons" "$icon"
man -l --warnings "$root/usr/share/man/man6/nuukan_game.6.gz" >/dev/null 2>"$work/man.log" ||
  fail "the manual page: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "the manual page has warnings: $(cat "$work/man.log")"
echo "ok: menu entry for /usr/games/nuukan_game, icons at 1 × and 2 ×, manual page"

start_xvfb
prepare_folder
rm "$work/play/tensin.png" "$work/play/timer_nu.png"
start_game

expect_both_pictures_on_screen
cp "$work/title.png" "$keep/unpacked-title.png"
cp "$work/play.png" "$keep/unpacked-play.png"
echo "ok: screenshots in $keep/unpacked-title.png and unpacked-play.png"

# Without the unpacked timer the game stops and names the folder it looked in:
# the pictures came from there.
expect_stop_without_data_folder_timer "$data"
echo "ok: the pictures came from the unpacked /usr/share/games/nuukan-game"
