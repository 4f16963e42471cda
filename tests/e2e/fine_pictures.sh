#!/usr/bin/env bash
# At QT_SCALE_FACTOR=2, as a desktop at 200 % runs the game, the timer on the
# play screen is timer_nu@2x.png from beside timer_nu.png, one screen pixel
# for each of the file's; from a folder without 2 × files it is timer_nu.png
# enlarged, as before.
source "$(dirname "$0")/lib.sh"
start_xvfb 2400x1600
export QT_SCALE_FACTOR=2

# The timer's right part, clear of the countdown beside it: canvas pixels
# 845 to 980 across and 420 to 580 down, which are the 2 × file's from
# (50, 0) on.
convert "$assets/timer_nu.png" -filter point -resize 200% "$work/timer_nu-enlarged.png"
crop_picture fine "$assets/timer_nu@2x.png" 50 0 270 320
crop_picture enlarged "$work/timer_nu-enlarged.png" 50 0 270 320

# How many pixels of the timer on screen differ from the 2 × file and from
# the 1 × file enlarged, into off_fine and off_enlarged, for the game
# started from $work/play.
look_at_timer() {
  start_game
  [ "$WIDTH" = 2200 ] || fail "the window is $WIDTH pixels wide at QT_SCALE_FACTOR=2, not 2200"
  press_key Return
  shot play
  crop play 1690 840 270 320
  count_differing play fine 2%
  off_fine=$differing
  count_differing play enlarged 2%
  off_enlarged=$differing
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
}

prepare_folder
cp "$assets/tensin@2x.png" "$assets/timer_nu@2x.png" "$work/play/"
look_at_timer
[ "$off_fine" = 0 ] || fail "the timer differs from timer_nu@2x.png in $off_fine pixels"
# Else the look above could not tell the two apart.
[ "$off_enlarged" -gt 1000 ] || fail "the 2 × file and the 1 × one enlarged differ in $off_enlarged pixels only"
echo "ok: the timer is drawn from timer_nu@2x.png (the 1 × file enlarged would differ in $off_enlarged pixels)"

rm "$work/play/tensin@2x.png" "$work/play/timer_nu@2x.png"
look_at_timer
[ "$off_enlarged" = 0 ] || fail "without a 2 × file the timer differs from timer_nu.png enlarged in $off_enlarged pixels"
echo "ok: without the 2 × files, timer_nu.png is enlarged"
