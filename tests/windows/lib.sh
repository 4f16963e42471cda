# The Windows build's end-to-end steps, over the shared library
# (tests/end_to_end.sh): a copy of the build's wine prefix with a wineserver
# of its own, and the real exe in a working folder of its own on a private
# X server. Every wine call is bounded by `timeout`; whatever is started here
# is stopped, and waited for, when the test exits.
# Usage from a test: source lib.sh EXE ASSETS PREFIX HOST_TOOLS
source "$(dirname "${BASH_SOURCE[0]}")/../end_to_end.sh"

exe=$(realpath "$1")
assets=$(realpath "$2")
template=$3
tools=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
close_window_tool="$tools/close_window"
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

stop_wine() { [ -d "$WINEPREFIX" ] && "$here/wine_server.sh" stop; }
at_exit+=(stop_wine)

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

# Starts the exe (default: the build's) in a folder (default: $work/play).
launch_game() {
  local program=${1:-$exe} folder=${2:-$work/play}
  (cd "$folder" && exec nice -n -10 timeout 300 wine "$program") >"$work/game.out" 2>"$work/game.err" &
  game_pid=$!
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

# Windows' name for a folder of this machine: wine has / as drive Z:.
windows_path() { echo "Z:${1//\//\\}"; }

# The window is the game's, not a message box of the same title: its client
# area is the canvas's 1100 × 700, and its title screen's background shows
# at the canvas's corner within 10 s.
expect_game_window() {
  read_geometry
  [ "$WIDTH" = 1100 ] && [ "$HEIGHT" = 700 ] || fail "$1: a window of ${WIDTH}x$HEIGHT, not the game's 1100 x 700"
  timeout 15 "$tools/x11_pixel_watch" $((origin_x + 1090)) $((origin_y + 690)) FFE1F2 10 >/dev/null ||
    fail "$1: the window never showed the title screen's background"
}
