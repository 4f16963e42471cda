# Shared steps for the end-to-end tests: a private X server, the real game in
# a working folder of its own, and looks at the screen.
# Usage from a test: source lib.sh "$game" "$assets" ["$close_window"]; every
# process started here is stopped when the test exits.
set -euo pipefail

game=$(realpath "$1")
assets=$(realpath "$2")
window_closer=${3:-}
work=$(mktemp -d)
game_pid=""
xvfb_pid=""

cleanup() {
  set +e
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"

# A working folder with the pictures, and a home of its own for the high score.
prepare_folder() {
  mkdir -p "$work/play" "$work/home"
  cp "$assets/tensin.png" "$assets/timer_nu.png" "$work/play/"
  export HOME="$work/home"
  unset XDG_DATA_HOME
  # A desktop session provides one; Qt warns on stderr without it.
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

start_game() {
  (cd "$work/play" && exec "$game") >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  window=""
  for _ in $(seq 20); do
    window=$(timeout 5 xdotool search --sync --onlyvisible --name 'ヌーカンを探せ' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game exited: $(cat "$work/game.err")"
    sleep 0.2
  done
  [ -n "$window" ] || fail "no game window appeared"
  xdotool windowfocus --sync "$window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  origin_x=$X
  origin_y=$Y
  settle
}

# A few frames, so that what was sent has been drawn.
settle() { sleep "${1:-0.4}"; }

click_at() {
  xdotool mousemove --window "$window" "$1" "$2"
  settle 0.1
  xdotool click 1
  settle
}

press_key() {
  xdotool key "$1"
  settle
}

shot() {
  import -window root "$work/$1.png"
}

# The colour of one canvas pixel in a screenshot, as RRGGBB.
pixel() {
  convert "$work/$1.png" -format "%[hex:p{$((origin_x + $2)),$((origin_y + $3))}]" info: | cut -c1-6
}

# How many pixels of a canvas area in a screenshot have exactly this colour.
count_colour() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 colour=$6
  convert "$work/$name.png" -crop "${w}x${h}+$((origin_x + x))+$((origin_y + y))" +repage txt:- |
    grep -c -i "#$colour" || true
}

# Whether an area of the canvas looks the same in two screenshots.
same_area() {
  local a=$1 b=$2 x=$3 y=$4 w=$5 h=$6 geometry
  geometry="${w}x${h}+$((origin_x + x))+$((origin_y + y))"
  convert "$work/$a.png" -crop "$geometry" +repage "$work/area-a.png"
  convert "$work/$b.png" -crop "$geometry" +repage "$work/area-b.png"
  [ "$(compare -metric AE "$work/area-a.png" "$work/area-b.png" null: 2>&1)" = 0 ]
}

expect_pixel() {
  local name=$1 x=$2 y=$3 want=$4 what=$5 got
  got=$(pixel "$name" "$x" "$y")
  [ "${got^^}" = "${want^^}" ] || fail "$what: pixel ($x, $y) is #$got, not #$want"
  echo "ok: $what"
}

# Where the pixels of one colour lie in a screenshot: "WxH+X+Y" in screen
# pixels, or empty when there are none.
colour_box() {
  convert "$work/$1.png" -fill black +opaque "#$2" -fill white -opaque "#$2" -format '%@' info: 2>/dev/null
}

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# The result screen: "Time is up!" in black near the top, and no white cells.
on_result_screen() {
  shot now
  [ "$(count_colour now 300 100 500 100 000000)" -gt 300 ] &&
    [ "$(count_colour now 60 160 580 480 FFFFFF)" -lt 50 ]
}

# Waits for the round started with Enter at $1 (milliseconds) to end.
wait_for_result_screen() {
  local started=$1
  sleep 55
  # Cell (0, 0) is white or red while the board is up: a cheap look to poll.
  until shot now && [ "$(pixel now 53 53)" = FFE1F2 ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game exited during the round: $(cat "$work/game.err")"
    [ $(($(milliseconds) - started)) -lt 75000 ] || fail "no result screen 75 s after Enter"
    sleep 0.2
  done
  on_result_screen || fail "the board went, but this is not the result screen"
}

# Closes the window as a player does, with the close button a window manager
# draws: Xvfb has none, so the tests' own tool sends the same message.
close_window() {
  [ -n "$window_closer" ] || fail "no close_window tool was given to lib.sh"
  "$window_closer" "$window" || fail "could not ask the window to close"
}

# Waits up to 10 s for the game to exit and leaves its status in exit_status.
wait_for_exit() {
  for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game still runs 10 s after it was asked to close"
  exit_status=0
  wait "$game_pid" || exit_status=$?
  game_pid=""
}

# A copy of the game outside its build folder: such a copy never falls back
# to the source tree's pictures. Prints the copy's path.
game_outside_build() {
  mkdir -p "$work/bin"
  cp "$game" "$work/bin/nuukan_game"
  echo "$work/bin/nuukan_game"
}
