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
