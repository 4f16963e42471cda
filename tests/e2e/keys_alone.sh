#!/usr/bin/env bash
# A round played with keys alone: Enter deals, the arrows walk the keyboard's
# cursor to the four letters of a copy read off the screen, Space marks
# each, and the badge shows the point; Escape leaves, and the next round
# finds the cursor where it was.
source "$(dirname "$0")/lib.sh"
start_xvfb
prepare_folder
start_game

play_a_copy_by_keys

expect_escape_back_to_title
press_key Return
shot again
expect_ring_on again "$cursor_x" "$cursor_y" FFFFFF

kill -0 "$game_pid" || fail "the game died"
