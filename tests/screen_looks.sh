# Input sent to the game's window and looks at the screen, shared by the
# end-to-end helpers of every front end. Needs $work, fail(), and the
# window's id and origin on the screen in window, origin_x and origin_y.
# Every X tool is bounded in time: a wedged server fails the test instead
# of hanging it.

# A few frames, so that what was sent has been drawn.
settle() { sleep "${1:-0.4}"; }

click_at() {
  timeout 5 xdotool mousemove --window "$window" "$1" "$2"
  settle 0.1
  timeout 5 xdotool click 1
  settle
}

press_key() {
  timeout 5 xdotool key "$1"
  settle
}

shot() { timeout 20 import -window root "$work/$1.png"; }

# The colour of one canvas pixel in a screenshot, as RRGGBB.
pixel() {
  timeout 20 convert "$work/$1.png" -format "%[hex:p{$((origin_x + $2)),$((origin_y + $3))}]" info: | cut -c1-6
}

# How many pixels of a canvas area in a screenshot have exactly this colour.
count_colour() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 colour=$6
  timeout 20 convert "$work/$name.png" -crop "${w}x${h}+$((origin_x + x))+$((origin_y + y))" +repage txt:- |
    grep -c -i "#$colour" || true
}

expect_pixel() {
  local name=$1 x=$2 y=$3 want=$4 what=$5 got
  got=$(pixel "$name" "$x" "$y")
  [ "${got^^}" = "${want^^}" ] || fail "$what: pixel ($x, $y) is #$got, not #$want"
  echo "ok: $what"
}

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# Escape during a round: the red title is back and the white board gone.
expect_escape_back_to_title() {
  press_key Escape
  shot back
  [ "$(count_colour back 250 40 600 120 FF0000)" -gt 500 ] || fail "Escape did not return to the title screen"
  [ "$(count_colour back 50 150 600 500 FFFFFF)" -lt 20000 ] || fail "the board is still shown after Escape"
  echo "ok: Escape returns to the title screen"
}

# Waits up to $1 s for the game to exit and leaves its status in exit_status.
wait_for_exit() {
  local seconds=$1
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game still runs $seconds s after it was asked to close"
  exit_status=0
  wait "$game_pid" || exit_status=$?
  game_pid=""
}

# The first copy of the word on a freshly dealt board, read off screenshot
# $1 as a player reads it: "column row" a line, in reading order.
copy_on_screen() {
  python3 "$(dirname "${BASH_SOURCE[0]}")/board_on_screen.py" "$work/$1.png" "$origin_x" "$origin_y" ||
    fail "no copy of the word read off the board"
}

# Walks the keyboard's cursor from (cursor_x, cursor_y) to cell ($1, $2)
# with the arrow keys, one press at a time, and keeps the new place there.
walk_cursor_to() {
  local keys=()
  while [ "$cursor_x" -lt "$1" ]; do keys+=(Right); cursor_x=$((cursor_x + 1)); done
  while [ "$cursor_x" -gt "$1" ]; do keys+=(Left); cursor_x=$((cursor_x - 1)); done
  while [ "$cursor_y" -lt "$2" ]; do keys+=(Down); cursor_y=$((cursor_y + 1)); done
  while [ "$cursor_y" -gt "$2" ]; do keys+=(Up); cursor_y=$((cursor_y - 1)); done
  [ "${#keys[@]}" = 0 ] || timeout 20 xdotool key --delay 40 "${keys[@]}"
  settle
}

# The keyboard cursor's ring on cell ($2, $3) in screenshot $1: black inside
# the cell's outline, and the cell's own colour $4 just inside the ring.
expect_ring_on() {
  local name=$1 column=$2 row=$3 fill=$4 x y
  x=$((50 + 50 * column))
  y=$((50 + 50 * row))
  expect_pixel "$name" $((x + 2)) $((y + 25)) 000000 "the ring's left side on cell ($column, $row)"
  expect_pixel "$name" $((x + 25)) $((y + 47)) 000000 "the ring's bottom on cell ($column, $row)"
  expect_pixel "$name" $((x + 6)) $((y + 6)) "$fill" "the cell ($column, $row) inside the ring"
}
