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
source "$(dirname "${BASH_SOURCE[0]}")/../screen_looks.sh"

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

# Whether an area of the canvas looks the same in two screenshots.
same_area() {
  local a=$1 b=$2 x=$3 y=$4 w=$5 h=$6 geometry
  geometry="${w}x${h}+$((origin_x + x))+$((origin_y + y))"
  convert "$work/$a.png" -crop "$geometry" +repage "$work/area-a.png"
  convert "$work/$b.png" -crop "$geometry" +repage "$work/area-b.png"
  [ "$(compare -metric AE "$work/area-a.png" "$work/area-b.png" null: 2>&1)" = 0 ]
}

# Where the pixels of one colour lie in a screenshot: "WxH+X+Y" in screen
# pixels, or empty when there are none.
colour_box() {
  convert "$work/$1.png" -fill black +opaque "#$2" -fill white -opaque "#$2" -format '%@' info: 2>/dev/null
}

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

# A copy of the game outside its build folder: such a copy never falls back
# to the source tree's pictures. Prints the copy's path.
game_outside_build() {
  mkdir -p "$work/bin"
  cp "$game" "$work/bin/nuukan_game"
  echo "$work/bin/nuukan_game"
}

# A menu entry desktop-file-validate takes without a remark.
expect_valid_desktop_entry() {
  local entry=$1
  [ -f "$entry" ] || fail "no desktop entry at $entry"
  desktop-file-validate "$entry" >"$work/validate.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/validate.log")"
  [ ! -s "$work/validate.log" ] || fail "desktop-file-validate has remarks: $(cat "$work/validate.log")"
}

# The icon named $2 in the hicolor theme below $1, at every size installed.
expect_icons() {
  local icons=$1 icon=$2 side file
  for side in 64 128 256; do
    file="$icons/hicolor/${side}x$side/apps/$icon.png"
    [ "$(identify -format '%wx%h' "$file" 2>/dev/null)" = "${side}x$side" ] || fail "no $side px icon at $file"
  done
}

# Both pictures on screen: tensin on the title, then the timer once Enter
# has started a round (its yellow is in no other picture or drawing). The
# screenshots stay in $work/title.png and $work/play.png.
expect_both_pictures_on_screen() {
  shot title
  [ -n "$(colour_box title FFF1DE)" ] || fail "no tensin on the title screen"
  echo "ok: tensin on the title screen"
  press_key Return
  shot play
  [ "$(count_colour play 820 420 160 160 FFC93C)" -gt 1000 ] || fail "no timer on the play screen"
  echo "ok: the timer on the play screen"
}

# Stops the running game, takes the timer out of the data folder $1 and
# starts the game again from its working folder, which has no pictures: it
# must stop with status 1 and name that data folder, never the source tree.
expect_stop_without_data_folder_timer() {
  local data=$1 status=0
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  rm "$data/timer_nu.png"
  (cd "$work/play" && timeout 20 "$game") >"$work/game.out" 2>"$work/game.err" || status=$?
  [ "$status" = 1 ] || fail "exit status $status without $data/timer_nu.png, not 1"
  grep -qF "$data (timer_nu.png" "$work/game.err" || fail "the data folder is not named: $(cat "$work/game.err")"
  ! grep -qF "$assets" "$work/game.err" || fail "the game looked in the source tree: $(cat "$work/game.err")"
}
