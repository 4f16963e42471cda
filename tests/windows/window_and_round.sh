#!/usr/bin/env bash
# The exe under wine: its window's title and client size, the five looks of
# the font button, a round started with Enter, a click that marks a cell, a
# copy that scores, and Escape back to the title screen.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_wine
prepare_folder
start_game

[ "$(timeout 5 xdotool getwindowname "$window")" = "ヌーカンを探せ" ] || fail "window title"
[ "$WIDTH" = 1100 ] && [ "$HEIGHT" = 700 ] || fail "the client area is ${WIDTH}x$HEIGHT"
echo "ok: title and a client area of 1100 x 700"

shot title
expect_pixel title 1090 690 FFE1F2 "title screen background"
expect_title_screen title "no red heading on the title screen"
echo "ok: heading"

# The button's word in each family; after the fifth press, the first again.
for look in 1 2 3 4 5 6; do
  shot "look-$look"
  crop "look-$look" 14 30 94 60
  click_at 60 60
  timeout 5 xdotool mousemove --window "$window" 300 650
  settle
done
for a in 1 2 3 4 5; do
  for b in $(seq $((a + 1)) 5); do
    expect_different_crops "look-$a" "look-$b" "looks $a and $b of the font button are the same"
  done
done
expect_same_crops look-1 look-6 "five presses did not come back to the first family"
echo "ok: five distinct looks, in a cycle"

press_key Return
shot play
expect_pixel play 53 203 FFFFFF "cell (0, 3) is white after the deal"
expect_pixel play 875 50 000000 "the badge's outline"
crop play 760 75 230 50

click_at 75 75
shot marked
expect_pixel marked 53 53 FF0000 "a click at (75, 75) turns cell (0, 0) red"

click_every_cell
shot scored
crop scored 760 75 230 50
expect_different_crops play scored "every cell clicked, yet the score did not change"
echo "ok: the copies score"

expect_escape_back_to_title

kill -0 "$game_pid" || fail "the game died"
