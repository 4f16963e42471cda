#!/usr/bin/env bash
# Closing the window, as a player does, from one screen: the game exits with
# status 0, says nothing, and leaves the high-score file as it was.
# Usage: close_window.sh GAME ASSETS CLOSE_WINDOW title|play|result
source "$(dirname "$0")/lib.sh"
screen=$4
start_xvfb
prepare_folder
folder="$HOME/.local/share/dorozeroda"
mkdir -p "$folder"
echo 7 >"$folder/high.txt"
touch -d '2001-02-03 04:05:06' "$folder/high.txt"
before=$(stat -c '%i %s %Y' "$folder/high.txt")
start_game

case $screen in
  title) ;;
  play)
    press_key Return
    click_at 75 75
    shot play
    expect_pixel play 53 53 FF0000 "on the play screen with a cell marked"
    ;;
  result)
    started=$(milliseconds)
    press_key Return
    wait_for_result_screen "$started"
    ;;
  *) fail "unknown screen $screen" ;;
esac

close_window
wait_for_exit 10
[ "$exit_status" = 0 ] || fail "exit status $exit_status after closing from the $screen screen"
[ ! -s "$work/game.err" ] || fail "stderr is not empty: $(cat "$work/game.err")"
echo "ok: closed from the $screen screen, exit status 0"

[ "$(cat "$folder/high.txt")" = 7 ] || fail "the high-score file now holds '$(cat "$folder/high.txt")'"
[ "$(stat -c '%i %s %Y' "$folder/high.txt")" = "$before" ] || fail "the high-score file was rewritten"
# The lock file the copies of the game take turns with stays; nothing else may.
left=$(ls -A "$folder" | grep -vx high.txt.lock || true)
[ "$left" = high.txt ] || fail "files left beside the high score: $(ls -A "$folder")"
echo "ok: the high-score file is unchanged"
