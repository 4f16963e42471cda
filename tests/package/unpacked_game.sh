#!/usr/bin/env bash
# The package's files where Debian puts a game's, and the game unpacked with
# dpkg-deb -x into a temporary root, started from an empty folder: it finds
# its pictures in the unpacked /usr/share/games/nuukan-game. Nothing is
# installed into this system.
# Usage: unpacked_game.sh <deb> <assets> <folder for the screenshots>
here=$(dirname "$0")
source "$here/../e2e/lib.sh" "$1" "$2"
deb=$(realpath "$1")
keep=$(realpath "$3")
root="$work/root"
data="$root/usr/share/games/nuukan-game"

dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
game="$root/usr/games/nuukan_game"
[ -x "$game" ] || fail "no game at /usr/games/nuukan_game"
for picture in tensin.png timer_nu.png; do
  cmp -s "$data/$picture" "$assets/$picture" || fail "/usr/share/games/nuukan-game/$picture is not the game's"
done
# Only /usr/games and /usr/share: no /usr/bin, no /usr/local, nothing in /etc.
strays=$(cd "$root" && find . -type f ! -path './usr/games/*' ! -path './usr/share/*')
[ -z "$strays" ] || fail "files outside /usr/games and /usr/share: $strays"
echo "ok: the game in /usr/games, its pictures in /usr/share/games/nuukan-game"

entry="$root/usr/share/applications/nuukan-game.desktop"
[ -f "$entry" ] || fail "no menu entry"
desktop-file-validate "$entry" >"$work/validate.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate.log")"
[ ! -s "$work/validate.log" ] || fail "desktop-file-validate has remarks: $(cat "$work/validate.log")"
grep -qx 'Exec=/usr/games/nuukan_game' "$entry" || fail "Exec is not /usr/games/nuukan_game: $(grep ^Exec "$entry")"
grep -qx 'TryExec=/usr/games/nuukan_game' "$entry" || fail "TryExec is not /usr/games/nuukan_game"
icon=$(sed -n 's/^Icon=//p' "$entry")
for side in 64 128 256; do
  file="$root/usr/share/icons/hicolor/${side}x$side/apps/$icon.png"
  [ "$(identify -format '%wx%h' "$file" 2>/dev/null)" = "${side}x$side" ] || fail "no $side px icon $icon"
done
man -l --warnings "$root/usr/share/man/man6/nuukan_game.6.gz" >/dev/null 2>"$work/man.log" ||
  fail "the manual page: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "the manual page has warnings: $(cat "$work/man.log")"
echo "ok: menu entry for /usr/games/nuukan_game, icons, manual page"

start_xvfb
prepare_folder
rm "$work/play/tensin.png" "$work/play/timer_nu.png"
start_game

shot title
cp "$work/title.png" "$keep/unpacked-title.png"
[ -n "$(colour_box title FFF1DE)" ] || fail "no tensin on the title screen"
echo "ok: tensin on the title screen ($keep/unpacked-title.png)"

# The timer's yellow is in no other picture or drawing.
press_key Return
shot play
cp "$work/play.png" "$keep/unpacked-play.png"
[ "$(count_colour play 820 420 160 160 FFC93C)" -gt 1000 ] || fail "no timer on the play screen"
echo "ok: the timer on the play screen ($keep/unpacked-play.png)"

# Without the unpacked timer the game stops and names the folder it looked in:
# the pictures came from there.
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
rm "$data/timer_nu.png"
status=0
(cd "$work/play" && timeout 20 "$game") >"$work/game.out" 2>"$work/game.err" || status=$?
[ "$status" = 1 ] || fail "exit status $status without the unpacked timer, not 1"
grep -qF "$data (timer_nu.png" "$work/game.err" || fail "the unpacked data folder is not named: $(cat "$work/game.err")"
! grep -qF "$assets" "$work/game.err" || fail "the unpacked game looked in the source tree: $(cat "$work/game.err")"
echo "ok: the pictures came from the unpacked /usr/share/games/nuukan-game"
