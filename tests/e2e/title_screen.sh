#!/usr/bin/env bash
# The title screen on the real window: the font button changes every text,
# the pictures go round, and Enter starts a round.
source "$(dirname "$0")/lib.sh"
start_xvfb
prepare_folder
start_game

# The middle of the instructions block: the orbiting pictures never reach it.
instructions="300 280 500 140"
xdotool mousemove --window "$window" 600 650
shot before
settle
shot still
expect_same_area before still $instructions "the instructions change by themselves"

click_at 60 60
shot pushed_font
expect_different_area before pushed_font $instructions "the font button did not change the instructions"
echo "ok: the font button changes the texts"

# tensin's body colour shows where the two pictures are.
body=FFF1DE
shot orbit_a
sleep 1
shot orbit_b
first=$(colour_box orbit_a $body)
second=$(colour_box orbit_b $body)
[ -n "$first" ] || fail "no picture on the title screen"
[ "$first" != "$second" ] || fail "the pictures stood still for a second at $first"
echo "ok: the pictures move ($first, then $second)"

press_key Return
shot round
expect_pixel round 53 53 FFFFFF "Enter starts a round: cell (0, 0)"
expect_pixel round 50 300 888888 "Enter starts a round: a grid line"
