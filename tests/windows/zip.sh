#!/usr/bin/env bash
# The zip a Windows player downloads: one folder with the exe, the two
# pictures and the read-me; started as a double-click starts it, and from
# another working folder, it finds the pictures beside itself.
# Usage: zip.sh EXE ASSETS PREFIX HOST_TOOLS ZIP
source "$(dirname "$0")/lib.sh"
zip=$5
[ -f "$zip" ] || fail "no zip at $zip"
# Where a Japanese player's downloads go, a name outside the ANSI code page
# of most Windows systems.
mkdir "$work/ダウンロード"
(cd "$work/ダウンロード" && timeout 60 cmake -E tar xf "$zip")
folder="$work/ダウンロード/$(basename "$zip" .zip)"
listing=$(cd "$folder" && LC_ALL=C ls)
[ "$listing" = "$(printf 'README.txt\nnuukan_game.exe\ntensin.png\ntimer_nu.png')" ] ||
  fail "the zip's folder holds: $listing"
grep -q "C:\\\\dorozeroda\\\\high.txt" "$folder/README.txt" || fail "the read-me does not say where the high score is"
echo "ok: the zip holds $(echo $listing)"

start_xvfb
start_wine
mkdir "$work/遊び場"
start_game "$folder/nuukan_game.exe" "$work/遊び場"
[ "$WIDTH" = 1100 ] || fail "the unzipped game's window is ${WIDTH} wide"
close_window
wait_for_exit 20
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
echo "ok: started from another folder, it finds its pictures beside itself"

# `start /d` is how Explorer starts a program on a double-click: in its folder.
(timeout 120 wine start /wait /d "$(windows_path "$folder")" nuukan_game.exe) \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window=""
for _ in $(seq 150); do
  window=$(timeout 5 xdotool search --onlyvisible --name '^ヌーカンを探せ$' 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || fail "no window after a double-click-like start"
close_window
wait_for_exit 20
echo "ok: started as a double-click starts it, and closed with status $exit_status"
