#!/usr/bin/env bash
# The window on an X screen with a window manager (openbox) and a panel that
# reserves its part of the screen, at a Qt scale:
#   screen_fit.sh GAME ASSETS CLOSE_WINDOW SCREEN QT_SCALE PANEL_EDGE PANEL_HEIGHT
# The window, frame and all, lies inside the work area, keeps the canvas's
# shape, offers no maximise, and a click on cell (11, 11) marks that cell;
# a second panel added while the game runs makes it fit again. At a scale
# of 2 the letters are drawn at the screen's pixels, not enlarged from 1 ×.
source "$(dirname "$0")/lib.sh"
screen=$4
export QT_SCALE_FACTOR=$5
edge=$6
height=$7
panel=$(dirname "$close_window_tool")/strut_panel

start_xvfb "$screen"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
openbox_pid=$!
stop_openbox() { kill "$openbox_pid" 2>/dev/null; wait "$openbox_pid" 2>/dev/null; }
at_exit+=(stop_openbox)
for _ in $(seq 100); do
  timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start: $(cat "$work/openbox.log")"

panel_pids=()
stop_panels() { [ "${#panel_pids[@]}" = 0 ] || kill "${panel_pids[@]}" 2>/dev/null; }
at_exit+=(stop_panels)
# Starts a panel on an edge and waits for openbox to leave it out of the work area.
add_panel() {
  local before
  before=$(timeout 5 xprop -root _NET_WORKAREA)
  "$panel" "$1" "$2" >"$work/panel-$1" &
  panel_pids+=("$!")
  for _ in $(seq 100); do
    [ "$(timeout 5 xprop -root _NET_WORKAREA)" != "$before" ] && return 0
    sleep 0.1
  done
  fail "a $2 px panel at the $1 changed no work area"
}

# The first work area: LEFT TOP WIDTH HEIGHT.
read_work_area() {
  read -r work_left work_top work_width work_height < <(timeout 5 xprop -root _NET_WORKAREA |
    sed -E 's/.*= //; s/,//g' | cut -d' ' -f1-4)
}

# The window's canvas on the screen (origin_x, origin_y, WIDTH, HEIGHT) and
# its frame (frame_left, frame_top, frame_right, frame_bottom), once the
# window has held still for half a second.
read_window() {
  local last="" now extents
  for _ in $(seq 40); do
    now=$(timeout 5 xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
      /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF } END { print x, y, w, h }')
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.5
  done
  read -r origin_x origin_y WIDTH HEIGHT <<<"$now"
  extents=$(timeout 5 xprop -id "$window" _NET_FRAME_EXTENTS | sed -E 's/.*= //; s/,//g')
  read -r left right top bottom <<<"$extents"
  [ -n "$bottom" ] || fail "openbox did not frame the window: $extents"
  frame_left=$((origin_x - left))
  frame_top=$((origin_y - top))
  frame_right=$((origin_x + WIDTH + right))
  frame_bottom=$((origin_y + HEIGHT + bottom))
}

# The window, its frame included, inside the work area, at the canvas's shape.
expect_inside_work_area() {
  local what=$1
  read_work_area
  read_window
  local window_says="the canvas ${WIDTH}x$HEIGHT at ($origin_x, $origin_y), its frame from ($frame_left, $frame_top) to ($frame_right, $frame_bottom)"
  [ "$frame_left" -ge "$work_left" ] && [ "$frame_top" -ge "$work_top" ] &&
    [ "$frame_right" -le $((work_left + work_width)) ] && [ "$frame_bottom" -le $((work_top + work_height)) ] ||
    fail "$what: $window_says leaves the work area ${work_width}x$work_height+$work_left+$work_top"
  # Whole device pixels cover the canvas: a pixel more at most.
  local shape=$((HEIGHT * 1100 - WIDTH * 700))
  [ "${shape#-}" -le 1100 ] || fail "$what: $window_says is not the canvas's shape"
  echo "ok: $what: $window_says, inside the work area ${work_width}x$work_height+$work_left+$work_top"
}

add_panel "$edge" "$height"
prepare_folder
start_game
expect_inside_work_area "at QT_SCALE_FACTOR=$QT_SCALE_FACTOR with a $height px panel at the $edge"
scaled_width=$WIDTH

actions=$(timeout 5 xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
grep -q _NET_WM_ACTION_MOVE <<<"$actions" || fail "openbox says nothing of the window's actions: $actions"
! grep -q -E '_NET_WM_ACTION_(MAXIMIZE|RESIZE)' <<<"$actions" || fail "the window can be maximised or resized: $actions"
echo "ok: the window can be neither maximised nor resized"

shot fitted
cp "$work/fitted.png" "${NUUKAN_SCREENSHOTS:-$work}/screen-fit-$screen-$QT_SCALE_FACTOR.png" 2>/dev/null || true

[ "$WIDTH" != 2200 ] || expect_heading_at_device_pixels fitted

expect_click_marks_last_cell "$WIDTH"

other=$([ "$edge" = top ] && echo bottom || echo top)
add_panel "$other" 60
expect_inside_work_area "with a 60 px panel added at the $other"
[ "$WIDTH" -le "$scaled_width" ] || fail "the window grew from $scaled_width to $WIDTH with less room"
press_key Escape
expect_click_marks_last_cell "$WIDTH"
