# The Qt game's end-to-end steps, over the shared library (tests/end_to_end.sh):
# the real game in a working folder of its own on a private X server.
# Usage from a test: source lib.sh GAME ASSETS [CLOSE_WINDOW]; every process
# started here is stopped when the test exits.
source "$(dirname "${BASH_SOURCE[0]}")/../end_to_end.sh"

game=$(realpath "$1")
assets=$(realpath "$2")
close_window_tool=${3:-}
# Built beside close_window: runs a command and tells every window it mapped.
window_watch=${close_window_tool:+$(cd "$(dirname "$close_window_tool")" && pwd)/window_watch}

# Starts the game (default: the build's) in a folder (default: $work/play).
launch_game() {
  local program=${1:-$game} folder=${2:-$work/play}
  (cd "$folder" && exec "$program") >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
}

# Waits for the round started with Enter at $1 (milliseconds) to end.
wait_for_result_screen() {
  local started=$1
  sleep 55
  # Cell (0, 0) is white or red while the board is up: a cheap look to poll.
  until shot now && [ "$(pixel now 53 53)" = FFE1F2 ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game exited during the round"
    [ $(($(milliseconds) - started)) -lt 75000 ] || fail "no result screen 75 s after Enter"
    sleep 0.2
  done
  on_result_screen || fail "the board went, but this is not the result screen"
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

# The icon named $2 in the hicolor theme below $1, at every size installed,
# and at twice each size for screens at 200 %.
expect_icons() {
  local icons=$1 icon=$2 side file
  for side in 64 128 256; do
    file="$icons/hicolor/${side}x$side/apps/$icon.png"
    [ "$(identify -format '%wx%h' "$file" 2>/dev/null)" = "${side}x$side" ] || fail "no $side px icon at $file"
    file="$icons/hicolor/${side}x$side@2/apps/$icon.png"
    [ "$(identify -format '%wx%h' "$file" 2>/dev/null)" = "$((2 * side))x$((2 * side))" ] ||
      fail "no $((2 * side)) px icon at $file"
  done
}

# The game's pictures and their 2 × files in the folder $1, as in assets/.
expect_pictures_in() {
  local folder=$1 picture
  for picture in tensin.png timer_nu.png tensin@2x.png timer_nu@2x.png; do
    cmp -s "$folder/$picture" "$assets/$picture" || fail "$folder/$picture is not the game's"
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

# A start-up the game must refuse, every refusal held to the same rules:
#   expect_refused_start PROGRAM FILE SAYS FOLDER...
# PROGRAM, run from $work/play to its end, exits with status 1 within 20 s,
# having mapped no window at any moment (window_watch sees every map while
# it runs) and held less than 100 MB. Its stderr has one "nuukan_game: "
# line, which names FILE and each FOLDER (each as "FOLDER (FILE" where the
# folder names the file, or as FOLDER) and says SAYS, and never names the
# source tree; any other line must match $also_on_stderr. The message is
# left in refusal.
also_on_stderr=""
expect_refused_start() {
  local program=$1 file=$2 says=$3 status=0 folder others peak_kb
  shift 3
  [ -n "$window_watch" ] || fail "no window_watch: give close_window's path to lib.sh"
  (cd "$work/play" && exec "$window_watch" "$work/windows" timeout 20 /usr/bin/time -f %M -o "$work/peak_kb" "$program") \
    >"$work/game.out" 2>"$work/game.err" || status=$?
  [ "$status" != 124 ] || fail "the game did not stop within 20 s: it hung, or started with other pictures"
  [ "$status" = 1 ] || fail "exit status $status, not 1"
  [ -f "$work/windows" ] || fail "window_watch did not watch"
  [ ! -s "$work/windows" ] || fail "a window appeared before the game stopped: $(cat "$work/windows")"
  refusal=$(grep '^nuukan_game: ' "$work/game.err") || fail "no message from the game"
  [ "$(wc -l <<<"$refusal")" = 1 ] || fail "more than one message: $refusal"
  grep -qF "$file" <<<"$refusal" || fail "the message does not name the file $file: $refusal"
  for folder in "$@"; do
    grep -qF "$folder" <<<"$refusal" || fail "the message does not name $folder: $refusal"
  done
  grep -qF "$says" <<<"$refusal" || fail "the message does not say \"$says\": $refusal"
  ! grep -qF "$assets" <<<"$refusal" || fail "the game looked in the source tree: $refusal"
  others=$(grep -v '^nuukan_game: ' "$work/game.err" | grep -v -E "${also_on_stderr:-^\$}" || true)
  [ -z "$others" ] || fail "other output on stderr: $others"
  peak_kb=$(tail -n 1 "$work/peak_kb")
  [ "$peak_kb" -lt 102400 ] || fail "the game took $peak_kb KB of memory to refuse the picture"
  echo "ok: refused with status 1, no window, $peak_kb KB at most: $refusal"
}

# Stops the running game, takes the timer out of the data folder $1 and
# starts the game again from its working folder, which has no pictures: it
# must stop as a refused start does, naming the working folder and that data
# folder, never the source tree.
expect_stop_without_data_folder_timer() {
  local data=$1
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  rm "$data/timer_nu.png"
  expect_refused_start "$game" timer_nu.png "" "$work/play (tensin.png" "$data (timer_nu.png"
}
