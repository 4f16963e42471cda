# Shared steps for the Windows build's end-to-end tests: a private X server,
# a copy of the build's wine prefix with a wineserver of its own, the real
# exe in a working folder of its own, and looks at the screen. Every X tool
# and every wine call is bounded by `timeout`; whatever is started here is
# stopped, and waited for, when the test exits.
# Usage from a test: source lib.sh EXE ASSETS PREFIX HOST_TOOLS
set -euo pipefail

exe=$(realpath "$1")
assets=$(realpath "$2")
template=$3
tools=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
game_pid=""
xvfb_pid=""
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

cleanup() {
  set +e
  if [ -n "$game_pid" ]; then
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  [ -d "$WINEPREFIX" ] && "$here/wine_server.sh" stop
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/game.err" ] && echo "the game's stderr: $(cat "$work/game.err")" >&2
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../screen_looks.sh"

# The test's own prefix: hard links to the build's files, which wine only
# reads, and real copies of the registry files at the top, which it
# rewrites. Its wineserver starts with this display, which wine's desktop
# then has for its size, and runs in the test's session, beside the game.
start_wine() {
  [ -f "$template/system.reg" ] || fail "the build's wine prefix $template is not ready"
  cp -al "$template" "$WINEPREFIX"
  find "$template" -maxdepth 1 -type f -exec cp --remove-destination {} "$WINEPREFIX/" \;
  # Windows favours the foreground window's process over the rest of the
  # machine's work, with longer turns and a lift when input wakes it; wine
  # cannot, so the game and its wineserver start at nice -10 instead. The
  # server runs in this session: a nice counts only among the processes of
  # one session (see wine_server.sh).
  nice -n -10 "$here/wine_server.sh" start-here || fail "the wineserver did not start"
}

# A working folder with the pictures.
prepare_folder() {
  mkdir -p "$work/play"
  cp "$assets/tensin.png" "$assets/timer_nu.png" "$work/play/"
}

# Starts the exe (default: the build's) in a folder (default: $work/play) and
# waits for a window titled as the game.
launch() {
  local program=${1:-$exe} folder=${2:-$work/play}
  (cd "$folder" && exec nice -n -10 timeout 300 wine "$program") >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
  window=""
  for _ in $(seq 150); do
    window=$(timeout 5 xdotool search --onlyvisible --name '^ヌーカンを探せ$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game exited before a window showed"
    sleep 0.2
  done
  [ -n "$window" ] || fail "no window appeared within 30 s"
}

start_game() {
  launch "$@"
  timeout 5 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
  eval "$(timeout 5 xdotool getwindowgeometry --shell "$window")"
  origin_x=$X
  origin_y=$Y
  settle 0.5
}

# Clicks every cell of the board, one press per frame at most: every copy of
# the word is then complete, and scores.
click_every_cell() {
  local commands=()
  for y in $(seq 0 11); do
    for x in $(seq 0 11); do
      commands+=(mousemove --window "$window" $((75 + 50 * x)) $((75 + 50 * y)) sleep 0.02 click 1 sleep 0.02)
    done
  done
  timeout 60 xdotool "${commands[@]}"
  settle
}

# Cuts an area of the canvas out of a screenshot, into NAME-area.png.
crop() {
  local name=$1 x=$2 y=$3 w=$4 h=$5
  timeout 20 convert "$work/$name.png" -crop "${w}x${h}+$((origin_x + x))+$((origin_y + y))" +repage \
    "$work/$name-area.png"
}

# Whether two cut-out areas are the same pixel for pixel.
same_crop() {
  [ "$(timeout 20 compare -metric AE "$work/$1-area.png" "$work/$2-area.png" null: 2>&1)" = 0 ]
}

# Asks the window to close, as its close button does: Xvfb has no window
# manager, so the tests' own tool sends the same message.
close_window() { timeout 10 "$tools/close_window" "$window" || fail "could not ask the window to close"; }

# Windows' name for a folder of this machine: wine has / as drive Z:.
windows_path() { echo "Z:${1//\//\\}"; }
