# The end-to-end tests' one library, for every front end that runs on an X
# screen (the Qt game under Xvfb, the Windows exe under wine and Xvfb) and
# for the scripts that measure them: a working folder and a private X server
# for the test, the game started and waited for, input sent to its window,
# looks at the screen and comparisons of screenshots, the game's end, a busy
# machine, and a round's timing. Every X tool is bounded in time: a wedged
# server fails the test instead of hanging it.
#
# A front end's own lib.sh sources this, then defines launch_game (starts
# the game in the background in a folder, its output in $work/game.out and
# $work/game.err, and sets game_pid) and sets close_window_tool. Commands
# added to at_exit run when the test ends, after the game is stopped and
# before the X server is.
set -euo pipefail

work=$(mktemp -d)
game_pid=""
xvfb_pid=""
close_window_tool=""
at_exit=()

cleanup() {
  set +e
  if [ -n "$game_pid" ]; then
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  local step
  for step in "${at_exit[@]}"; do "$step"; done
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$work/game.err" ]; then echo "the game's stderr: $(head -c 2000 "$work/game.err")" >&2; fi
  exit 1
}

# --- the X server -----------------------------------------------------------

# A private X server: start_xvfb [WIDTHxHEIGHT], 1280x800 unless a test needs
# a larger screen. Xvfb picks a free display itself and writes its number
# once it is ready. Servers of other tests on this machine come and go in
# the same /tmp: one that ends just as this one starts can take this one's
# socket with its own, and then nothing can connect. So the server counts
# as started only once a client has connected; else it is started again, on
# another display, three times at most.
start_xvfb() {
  local try
  for try in 1 2 3; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${1:-1280x800}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [ -s "$work/display" ] && break
      sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(cat "$work/display")"
    timeout 10 xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    echo "note: nothing could connect to the X server on $DISPLAY (try $try); starting another" >&2
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  fail "no X server could be connected to: $(cat "$work/xvfb.log")"
}

# --- the game ---------------------------------------------------------------

# A working folder with the pictures, and a home of its own, so that nothing
# of the player's (a high score, a fontconfig) reaches the test.
prepare_folder() {
  mkdir -p "$work/play" "$work/home"
  cp "$assets/tensin.png" "$assets/timer_nu.png" "$work/play/"
  export HOME="$work/home"
  unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
  # A desktop session provides one; Qt warns on stderr without it.
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
}

# Waits up to 30 s for a window titled as the game, the game's or a message
# box of its own, and leaves it in window.
wait_for_window() {
  window=""
  for _ in $(seq 150); do
    window=$(timeout 5 xdotool search --onlyvisible --name '^ヌーカンを探せ$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game exited before a window showed"
    sleep 0.2
  done
  fail "no window appeared within 30 s"
}

# The window's place and size on the screen: origin_x, origin_y, WIDTH and
# HEIGHT (the client area, there being no window manager).
read_geometry() {
  local geometry
  geometry=$(timeout 5 xdotool getwindowgeometry --shell "$window") || fail "no geometry for the window"
  eval "$geometry"
  origin_x=$X
  origin_y=$Y
}

# Starts the game as the front end does (the arguments go to launch_game)
# and waits for its window.
launch() {
  launch_game "$@"
  wait_for_window
}

# Starts the game, waits for its window, focuses it and lets it draw.
start_game() {
  launch "$@"
  timeout 5 xdotool windowfocus --sync "$window" || fail "cannot focus the window"
  read_geometry
  settle 0.5
}

# Asks the window to close, as its close button does: Xvfb has no window
# manager, so the tests' own tool sends the same message.
close_window() {
  [ -n "$close_window_tool" ] || fail "no close_window tool was given"
  timeout 10 "$close_window_tool" "$window" || fail "could not ask the window to close"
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

# --- input ------------------------------------------------------------------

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

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# --- looks at the screen ----------------------------------------------------

shot() { timeout 20 import -window root "$work/$1.png"; }

# The colour of one canvas pixel in a screenshot, as RRGGBB; nothing when
# the screenshot cannot be read.
pixel() {
  timeout 20 convert "$work/$1.png" -format "%[hex:p{$((origin_x + $2)),$((origin_y + $3))}]" info: | cut -c1-6
}

# How many pixels of a canvas area in a screenshot have exactly this colour;
# nothing when the screenshot cannot be read, so that neither "more than"
# nor "fewer than" holds then.
count_colour() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 colour=$6 pixels
  pixels=$(timeout 20 convert "$work/$name.png" -crop "${w}x${h}+$((origin_x + x))+$((origin_y + y))" +repage txt:-) ||
    return 1
  grep -c -i "#$colour" <<<"$pixels" || true
}

# Where the pixels of one colour lie in a screenshot: "WxH+X+Y" in screen
# pixels, or empty when there are none.
colour_box() {
  timeout 20 convert "$work/$1.png" -fill black +opaque "#$2" -fill white -opaque "#$2" -format '%@' info: 2>/dev/null
}

expect_pixel() {
  local name=$1 x=$2 y=$3 want=$4 what=$5 got
  got=$(pixel "$name" "$x" "$y")
  [ "${got^^}" = "${want^^}" ] || fail "$what: pixel ($x, $y) is #$got, not #$want"
  echo "ok: $what"
}

# --- comparing screenshots --------------------------------------------------
# A comparison that cannot be made fails the test: it never counts as a
# difference, nor as a likeness.

# Cuts an area of the canvas out of a screenshot, into NAME-area.png.
crop() {
  local name=$1 x=$2 y=$3 w=$4 h=$5
  timeout 20 convert "$work/$name.png" -crop "${w}x${h}+$((origin_x + x))+$((origin_y + y))" +repage \
    "$work/$name-area.png" || fail "could not cut ${w}x$h+$x+$y out of the screenshot $name"
}

# The area W × H of a picture file from its pixel (FX, FY) on, drawn one
# to one over the canvas's pink, into NAME-area.png as crop cuts a
# screenshot's: crop_picture NAME FILE FX FY W H.
crop_picture() {
  local name=$1 file=$2 fx=$3 fy=$4 w=$5 h=$6
  timeout 20 convert "$file" -background '#FFE1F2' -flatten -crop "${w}x${h}+$fx+$fy" +repage \
    "$work/$name-area.png" || fail "could not cut ${w}x$h+$fx+$fy out of $file"
}

# How many pixels two cut-out areas differ in, in differing; with a FUZZ
# (as 2%), pixels closer than that count as the same. compare exits 0 for
# the same pixels, 1 for others, and 2 when it could not compare.
count_differing() {
  local said status=0
  said=$(timeout 20 compare -metric AE ${3:+-fuzz "$3"} "$work/$1-area.png" "$work/$2-area.png" null: 2>&1) ||
    status=$?
  if [ "$status" -gt 1 ] || ! [[ "$said" =~ ^[0-9.e+]+$ ]]; then
    fail "could not compare $1 with $2 (status $status): $said"
  fi
  differing=$said
}

expect_same_crops() {
  count_differing "$1" "$2"
  [ "$differing" = 0 ] || fail "$3 ($differing pixels differ)"
}

expect_different_crops() {
  count_differing "$1" "$2"
  [ "$differing" != 0 ] || fail "$3"
}

# The same area of two screenshots: expect_same_area A B X Y W H WHAT.
expect_same_area() {
  crop "$1" "$3" "$4" "$5" "$6"
  crop "$2" "$3" "$4" "$5" "$6"
  expect_same_crops "$1" "$2" "$7"
}

expect_different_area() {
  crop "$1" "$3" "$4" "$5" "$6"
  crop "$2" "$3" "$4" "$5" "$6"
  expect_different_crops "$1" "$2" "$7"
}

# --- the screens ------------------------------------------------------------

# The result screen: "Time is up!" in black near the top, and no white cells.
on_result_screen() {
  shot now
  [ "$(count_colour now 300 100 500 100 000000)" -gt 300 ] &&
    [ "$(count_colour now 60 160 580 480 FFFFFF)" -lt 50 ]
}

# The red heading of the title screen in the screenshot $1.
expect_title_screen() {
  [ "$(count_colour "$1" 250 40 600 120 FF0000)" -gt 500 ] || fail "$2"
}

# Escape during a round: the red title is back and the white board gone.
expect_escape_back_to_title() {
  press_key Escape
  shot back
  expect_title_screen back "Escape did not return to the title screen"
  [ "$(count_colour back 50 150 600 500 FFFFFF)" -lt 20000 ] || fail "the board is still shown after Escape"
  echo "ok: Escape returns to the title screen"
}

# A round started, and a click on cell (11, 11) of a canvas drawn
# $1 device pixels wide marks that cell and neither of its neighbours.
expect_click_marks_last_cell() {
  local width=$1
  device() { awk -v c="$1" -v w="$width" 'BEGIN { printf "%d", c * w / 1100 + 0.5 }'; }
  press_key Return
  click_at "$(device 625)" "$(device 625)"
  shot marked
  expect_pixel marked "$(device 603)" "$(device 603)" FF0000 "a click on cell (11, 11) marks it"
  expect_pixel marked "$(device 553)" "$(device 603)" FFFFFF "cell (10, 11) stays unmarked"
  expect_pixel marked "$(device 603)" "$(device 553)" FFFFFF "cell (11, 10) stays unmarked"
  echo "ok: a click on cell (11, 11) marks cell (11, 11)"
}

# At a scale of 2 each canvas pixel is a block of 2 × 2 screen pixels: text
# enlarged from 1 × is one colour in every such block, text drawn at the
# screen's pixels is not along its edges. The heading's letters in the
# screenshot NAME of a canvas 2200 pixels wide.
expect_heading_at_device_pixels() {
  local name=$1
  crop "$name" 500 100 1200 200
  timeout 20 convert "$work/$name-area.png" -sample 50% -sample 200% "$work/doubled-area.png" ||
    fail "could not double the heading"
  count_differing "$name" doubled
  [ "$differing" -gt 2000 ] || fail "the heading is enlarged from 1 ×: only $differing pixels differ from their 2 × 2 block's"
  echo "ok: the heading is drawn at 2 × ($differing pixels differ from their 2 × 2 block's)"
}

# --- a busy machine ---------------------------------------------------------

# One process spinning on each core for as long as the test wants, so that a
# round is timed the way a player on a loaded machine sees it; stopped when
# the test ends at the latest.
busy_pids=()

start_busy_cores() {
  busy_pids=()
  for _ in $(seq "$(nproc)"); do
    # A shell loop: no tool to install, and it never sleeps.
    bash -c 'while :; do :; done' &
    busy_pids+=("$!")
  done
  at_exit+=(stop_busy_cores)
}

stop_busy_cores() {
  [ "${#busy_pids[@]}" -gt 0 ] || return 0
  kill "${busy_pids[@]}" 2>/dev/null || true
  wait "${busy_pids[@]}" 2>/dev/null || true
  busy_pids=()
}

# --- a round's timing -------------------------------------------------------

# What a round looked like to tests/round_watch, held to the game's pace:
# the round lasts 60.0 ± 0.3 s from the first board painted to the first
# result frame painted, and no displayed second lasts more than 1.3 s.
# check_round_timing WATCH_OUTPUT
check_round_timing() {
  local watched=$1 round longest seconds series
  [ "$(grep -c '^board ' "$watched")" = 1 ] || fail "the board never showed: $(head -c 300 "$watched")"
  grep -q '^result ' "$watched" || fail "no result screen: $(tail -c 300 "$watched")"
  # A displayed second runs from one look of the countdown to the next, the
  # last one up to the result frame. A change within 100 ms of the one
  # before is the same repaint seen half done, or the 61 that the first
  # frame alone shows.
  read -r round longest seconds series < <(awk '
    $1 == "board" { start = $2; last = $2 }
    $1 == "second" && $2 - last < 100 { next }
    $1 == "second" || $1 == "result" {
      series = series " " ($2 - last)
      if ($2 - last > longest) longest = $2 - last
      last = $2
      if ($1 == "second") seconds += 1; else round = $2 - start
    }
    END { print round, longest + 0, seconds + 0, series }' "$watched")
  echo "the round lasted $round ms, its longest displayed second $longest ms ($seconds changes of the countdown, load $(cut -d' ' -f1-3 /proc/loadavg))"
  echo "the displayed seconds, in ms: $series"
  [ "$seconds" -ge 55 ] || fail "the countdown changed only $seconds times: the watch did not see it"
  [ "$round" -ge 59700 ] && [ "$round" -le 60300 ] || fail "the round lasted $round ms, not 60.0 ± 0.3 s"
  echo "ok: a round of 60.0 ± 0.3 s"
  [ "$longest" -le 1300 ] || fail "a displayed second lasted $longest ms, more than 1.3 s"
  echo "ok: no displayed second longer than 1.3 s"
}

# --- figures, for the measuring scripts ------------------------------------

# Starts the game as the front end does while a pixel watcher (WATCH X Y
# RRGGBB TIMEOUT, printing when the colour showed) waits for the title
# screen's background at (X, Y) of the screen, where the window opens on the
# empty screen; leaves how long the first frame took to show, in ms, in
# first_frame_ms. time_to_first_frame WATCH X Y TIMEOUT
time_to_first_frame() {
  local watch=$1 x=$2 y=$3 seconds=$4 started watch_pid
  "$watch" "$x" "$y" FFE1F2 "$seconds" >"$work/painted" &
  watch_pid=$!
  sleep 0.5
  started=$(milliseconds)
  launch_game
  wait "$watch_pid" || fail "no frame on screen within $seconds s"
  first_frame_ms=$(($(cat "$work/painted") - started))
}

# CPU time a process has used, in clock ticks (user + system).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The share of one core each process given used over the next $1 seconds,
# in per cent, one figure a process: cpu_percent_over SECONDS PID...
cpu_percent_over() {
  local seconds=$1 pid before=() after=() hz
  shift
  hz=$(getconf CLK_TCK)
  for pid in "$@"; do before+=("$(cpu_ticks "$pid")"); done
  sleep "$seconds"
  for pid in "$@"; do after+=("$(cpu_ticks "$pid")"); done
  local i figures=()
  for i in "${!before[@]}"; do
    figures+=("$(awk -v t="$((after[i] - before[i]))" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / hz / s }')")
  done
  echo "${figures[@]}"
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

# Enter, then the arrows walk the keyboard's cursor to the four letters of a
# copy read off the screen and Space marks each: the badge shows the point.
# The ring is checked on a white cell before the first Space and on a red
# one after the last; cursor_x and cursor_y keep its place.
play_a_copy_by_keys() {
  local copy first column row
  press_key Return
  shot play
  copy=$(copy_on_screen play)
  echo "ok: a copy read off the board at $(tr '\n' ' ' <<<"$copy")"
  cursor_x=5
  cursor_y=5
  # A step there and back shows the ring even when the copy starts where it
  # stands.
  timeout 20 xdotool key --delay 40 Right Left
  settle
  first=1
  while read -r column row; do
    walk_cursor_to "$column" "$row"
    if [ "$first" = 1 ]; then
      shot on-white
      expect_ring_on on-white "$column" "$row" FFFFFF
      first=0
    fi
    press_key space
  done <<<"$copy"
  shot scored
  expect_ring_on scored "$cursor_x" "$cursor_y" FF0000
  while read -r column row; do
    expect_pixel scored $((55 + 50 * column)) $((55 + 50 * row)) FF0000 "cell ($column, $row) marked"
  done <<<"$copy"
  expect_different_area play scored 700 50 350 100 "the badge did not change: no point scored"
  echo "ok: the copy scored"
}
