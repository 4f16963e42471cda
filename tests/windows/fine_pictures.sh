#!/usr/bin/env bash
# The exe under wine on a screen at 200 % (LogPixels 192) large enough for
# the canvas at twice its size: the timer on the play screen is
# timer_nu@2x.png from beside timer_nu.png, one screen pixel for each of the
# file's.
# Usage: fine_pictures.sh EXE ASSETS PREFIX HOST_TOOLS
source "$(dirname "$0")/lib.sh"
start_xvfb 2400x1600
start_wine
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f \
  >/dev/null 2>&1 || fail "cannot set LogPixels in the prefix"
prepare_folder
cp "$assets/tensin@2x.png" "$assets/timer_nu@2x.png" "$work/play/"
start_game
[ "$WIDTH" = 2200 ] || fail "the canvas is $WIDTH pixels wide at 200 %, not 2200"

press_key Return
shot play
# The timer's right part, clear of the countdown beside it: canvas pixels
# 845 to 980 across and 420 to 580 down, which are the 2 × file's from
# (50, 0) on.
crop play 1690 840 270 320
crop_picture fine "$assets/timer_nu@2x.png" 50 0 270 320
count_differing play fine 2%
[ "$differing" = 0 ] || fail "the timer differs from timer_nu@2x.png in $differing pixels"
echo "ok: the timer is drawn from timer_nu@2x.png"
