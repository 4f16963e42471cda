#!/usr/bin/env bash
# The exe under wine with keys alone: Enter deals, the arrows walk the
# keyboard's cursor to the four letters of a copy read off the screen, Space
# marks each, and the badge shows the point; Escape leaves.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_wine
prepare_folder
start_game

play_a_copy_by_keys

expect_escape_back_to_title

kill -0 "$game_pid" || fail "the game died"
