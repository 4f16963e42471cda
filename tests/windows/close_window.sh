#!/usr/bin/env bash
# The window's close button, on the title screen and during a round: the
# game exits with status 0 and writes nothing, not even C:\dorozeroda.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_wine
prepare_folder

close_and_expect_status_0() {
  close_window
  wait_for_exit 20
  [ "$exit_status" = 0 ] || fail "exit status $exit_status, not 0"
  [ ! -e "$WINEPREFIX/drive_c/dorozeroda" ] || fail "closing wrote C:\\dorozeroda"
}

start_game
close_and_expect_status_0
echo "ok: closed on the title screen with status 0"

start_game
press_key Return
click_at 75 75
shot play
expect_pixel play 53 53 FF0000 "on the play screen with a cell marked"
close_and_expect_status_0
echo "ok: closed during a round with status 0, nothing written"
