#!/usr/bin/env bash
# The game in its build folder, started where the working folder lacks a
# picture, falls back to the source tree's assets. (A copy anywhere else
# stops instead: refused_start.sh missing_timer_nu.)
source "$(dirname "$0")/lib.sh"
start_xvfb
prepare_folder
rm "$work/play/timer_nu.png"

start_game
expect_both_pictures_on_screen
echo "ok: the game in its build folder starts with the source tree's pictures"
