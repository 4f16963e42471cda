#!/usr/bin/env bash
# The high-score folder taken away while a round runs, then the round ends.
# Usage: high_score_folder.sh GAME ASSETS CLOSE_WINDOW deleted|file
# deleted: the game makes the folder again and saves the round there, saying
#   nothing, since nothing is wrong any more.
# file: a regular file stands where the folder was; the game reports it in
#   one line, however many frames ask for the score, and leaves it alone.
# Either way the game keeps running and shows the score.
source "$(dirname "$0")/lib.sh"
how=$4
start_xvfb
prepare_folder
folder="$HOME/.local/share/dorozeroda"
mkdir -p "$folder"
echo 7 >"$folder/high.txt"
start_game

started=$(milliseconds)
press_key Return
case $how in
  deleted) rm -rf "$folder" ;;
  file) rm -rf "$folder" && echo "not a folder" >"$folder" ;;
  *) fail "unknown case $how" ;;
esac
wait_for_result_screen "$started"
echo "ok: the round ended with the folder $how"

# A few hundred result frames, each asking the store for the high score.
sleep 3
kill -0 "$game_pid" 2>/dev/null || fail "the game died on the result screen"
shot result
[ "$(count_colour result 400 320 300 60 FF0000)" -gt 200 ] || fail "the round's score is not shown"
[ "$(count_colour result 300 420 500 60 FF0000)" -gt 200 ] || fail "the high score is not shown"
echo "ok: the result screen shows the score and the high score"

case $how in
  deleted)
    [ "$(cat "$folder/high.txt")" = 0 ] || fail "the folder was not made again with the round's score"
    [ ! -s "$work/game.err" ] || fail "stderr is not empty: $(cat "$work/game.err")"
    echo "ok: the folder was made again, holding 0, and nothing was reported"
    ;;
  file)
    [ "$(cat "$folder")" = "not a folder" ] || fail "the file in the folder's place was changed"
    [ "$(wc -l <"$work/game.err")" = 1 ] || fail "not one line on stderr: $(cat "$work/game.err")"
    grep -qF "$folder" "$work/game.err" || fail "the line does not name the folder: $(cat "$work/game.err")"
    echo "ok: one line on stderr: $(cat "$work/game.err")"
    ;;
esac

press_key Return
shot title
expect_title_screen title "Enter did not return to the title screen"
echo "ok: the game goes on: Enter returns to the title screen"
