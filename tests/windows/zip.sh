#!/usr/bin/env bash
# The zip a Windows player downloads: one folder with the exe, the two
# pictures with their 2 × files, and the read-me; started as a double-click
# starts it, and from another working folder, it finds the pictures beside
# itself.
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
[ "$listing" = "$(printf 'README.txt\nnuukan_game.exe\ntensin.png\ntensin@2x.png\ntimer_nu.png\ntimer_nu@2x.png')" ] ||
  fail "the zip's folder holds: $listing"
grep -q "C:\\\\dorozeroda\\\\high.txt" "$folder/README.txt" || fail "the read-me does not say where the high score is"
echo "ok: the zip holds $(echo $listing)"

start_xvfb
start_wine
prepare_folder
mkdir "$work/遊び場"
start_game "$folder/nuukan_game.exe" "$work/遊び場"
expect_game_window "started from another folder"
close_window
wait_for_exit 20
[ "$exit_status" = 0 ] || fail "exit status $exit_status after closing the game started from another folder"
echo "ok: started from another folder, it finds its pictures beside itself, and closes with status 0"

# `start /d` is how Explorer starts a program on a double-click: in its
# folder. The message box for missing pictures has the game's title too, so
# the window must be shown to be the game's.
(timeout 120 wine start /wait /d "$(windows_path "$folder")" nuukan_game.exe) \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
wait_for_window
expect_game_window "started as a double-click starts it"
close_window
wait_for_exit 20
[ "$exit_status" = 0 ] || fail "exit status $exit_status after closing the game started as a double-click starts it"
echo "ok: started as a double-click starts it, the game's window on its title screen, closed with status 0"
