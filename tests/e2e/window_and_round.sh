#!/usr/bin/env bash
# The real window: its title and fixed size, a round started with Enter,
# clicks on and off the board, and Escape back to the title screen.
source "$(dirname "$0")/lib.sh"
start_xvfb
prepare_folder
start_game

[ "$(xdotool getwindowname "$window")" = "ヌーカンを探せ" ] || fail "window title"
[ "$WIDTH" = 1100 ] && [ "$HEIGHT" = 700 ] || fail "window size is ${WIDTH}x$HEIGHT"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q "minimum size: 1100 by 700" <<<"$hints" || fail "minimum size hint: $hints"
grep -q "maximum size: 1100 by 700" <<<"$hints" || fail "maximum size hint: $hints"
echo "ok: title, size and size hints"

shot title
expect_pixel title 1090 690 FFE1F2 "title screen background"
expect_title_screen title "no red heading on the title screen"
echo "ok: heading"

press_key Return
shot play
expect_pixel play 53 53 FFFFFF "cell (0, 0) is white after the deal"
expect_pixel play 875 50 000000 "the badge's outline"

click_at 75 75
shot marked
expect_pixel marked 53 53 FF0000 "a click at (75, 75) turns cell (0, 0) red"

click_at 50 300
shot edge
expect_same_area marked edge 40 40 620 620 "a click at (50, 300) changed the board"
echo "ok: a click on the board's edge changes nothing"

expect_escape_back_to_title

kill -0 "$game_pid" || fail "the game died"
