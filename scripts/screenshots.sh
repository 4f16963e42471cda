#!/usr/bin/env bash
# Takes the README's screenshots of the real game under Xvfb, driven with
# xdotool: the title screen, a round with a few letters marked, and the
# result screen once the minute is up. Each is the 1100 × 700 window alone.
# Usage: scripts/screenshots.sh <game> <assets> <output folder>
out=$(realpath -m "$3")
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_xvfb
prepare_folder
start_game
[ "$WIDTH" = 1100 ] && [ "$HEIGHT" = 700 ] || fail "the window is ${WIDTH}x$HEIGHT, not 1100x700"
mkdir -p "$out"

keep() {
  shot "$1"
  convert "$work/$1.png" -crop "1100x700+$origin_x+$origin_y" +repage -strip "$out/$1.png"
  echo "wrote $out/$1.png"
}

# The board's 12 × 12 cells fill the square from (40, 40) to (660, 660).
mark_cell() {
  local column=$1 row=$2 side=$((620 / 12))
  click_at $((40 + column * 620 / 12 + side / 2)) $((40 + row * 620 / 12 + side / 2))
}

xdotool mousemove --window "$window" 1099 699
settle 1.5
keep title

press_key Return
round_started=$(date +%s)
for cell in "3 2" "4 2" "5 2" "6 2" "8 5" "2 7" "2 8" "10 10"; do
  mark_cell $cell
done
xdotool mousemove --window "$window" 1099 699
settle
keep play

# The board goes when the round is over: cell (0, 0) shows the background.
until shot now && [ "$(pixel now 53 53)" = FFE1F2 ]; do
  [ $(($(date +%s) - round_started)) -lt 75 ] || fail "no result screen 75 s after Enter"
  sleep 0.5
done
settle 1
keep result
