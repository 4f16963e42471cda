#!/usr/bin/env bash
# The game as a native Wayland client of a headless sway, whose output is
#   wayland_window.sh GAME ASSETS CLOSE_WINDOW RESOLUTION SCALE
# The window and the title bar sway draws for it lie inside the output;
# where the output's scale is 2 and the canvas is drawn at it, the letters
# are drawn at the output's pixels, not enlarged from 1 ×. Enter, sent as
# a key, starts a round. sway will not run as root: run as root, the
# compositor and the game run as nobody.
source "$(dirname "$0")/lib.sh"
resolution=$4
scale=$5
for tool in sway swaymsg grim wtype; do
  command -v "$tool" >/dev/null || fail "no $tool: scripts/install-deps.sh installs it"
done
[ -e /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so ] ||
  ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 || fail "no qt6-wayland"

prepare_folder
as_user=()
if [ "$(id -u)" = 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod 755 "$work"
  # The build may lie in a folder only root can enter.
  game=$(game_outside_build)
  chown -R 65534:65534 "$work/play" "$work/home" "$XDG_RUNTIME_DIR"
fi
unset DISPLAY
export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
# The output's background is a green the game never draws, so that any of
# it seen through the canvas is a pixel the game left unpainted.
background=00FF00
echo "output HEADLESS-1 resolution $resolution scale $scale bg #$background solid_color" >"$work/sway.conf"
# Run as the player is: the compositor, its tools and the game.
as_player() { "${as_user[@]}" env HOME="$work/home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" "$@"; }
# Started by exec, so that the pid is sway's own, and stopping it stops sway.
(exec "${as_user[@]}" env HOME="$work/home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" sway -c "$work/sway.conf") \
  >"$work/sway.log" 2>&1 &
sway_pid=$!
stop_sway() { kill "$sway_pid" 2>/dev/null; wait "$sway_pid" 2>/dev/null; }
at_exit+=(stop_sway)
for _ in $(seq 100); do
  WAYLAND_DISPLAY=$(ls "$XDG_RUNTIME_DIR" 2>/dev/null | grep -m 1 -x 'wayland-[0-9]*') && break
  sleep 0.1
done
[ -n "$WAYLAND_DISPLAY" ] || fail "sway did not start: $(tail -n 5 "$work/sway.log")"
export WAYLAND_DISPLAY SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)

(cd "$work/play" && exec "${as_user[@]}" env HOME="$work/home" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
  WAYLAND_DISPLAY="$WAYLAND_DISPLAY" QT_QPA_PLATFORM=wayland "$game") >"$work/game.out" 2>"$work/game.err" &
game_pid=$!

# The game's window in sway's tree: its canvas (origin_x, origin_y, WIDTH,
# HEIGHT) and its title bar (title_y) in the output's own pixels.
read_window() {
  local place=""
  for _ in $(seq 100); do
    place=$(as_player timeout 5 swaymsg -s "$SWAYSOCK" -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == "nuukan-game":
        r, d, w = node["rect"], node["deco_rect"], node["window_rect"]
        s = '"$scale"'
        print(*(round(v * s) for v in (r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"], r["y"] - d["height"])))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))') && [ -n "$place" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game exited before its window showed"
    sleep 0.2
  done
  [ -n "$place" ] || fail "no window of the game in sway's tree"
  read -r origin_x origin_y WIDTH HEIGHT title_y <<<"$place"
}

read_window
sleep 1
read_window
read -r output_width output_height <<<"$(tr x ' ' <<<"$resolution")"
says="the canvas ${WIDTH}x$HEIGHT at ($origin_x, $origin_y), its title bar from y = $title_y"
[ "$origin_x" -ge 0 ] && [ "$title_y" -ge 0 ] && [ $((origin_x + WIDTH)) -le "$output_width" ] &&
  [ $((origin_y + HEIGHT)) -le "$output_height" ] || fail "$says leaves the output of $resolution"
echo "ok: at scale $scale on $resolution, $says, inside the output"

shot() { as_player timeout 20 grim - >"$work/$1.png" || fail "grim could not take the screen"; }
shot title
cp "$work/title.png" "${NUUKAN_SCREENSHOTS:-$work}/wayland-$resolution-$scale.png" 2>/dev/null || true
# The title's pictures move every frame; where they were is painted again,
# and no pixel of the canvas is left unpainted, which would show the
# output's background through it.
for moment in 1 2 3 4 5; do
  sleep 0.4
  shot "moving-$moment"
  crop "moving-$moment" 0 0 "$WIDTH" "$HEIGHT"
  unpainted=$(timeout 20 convert "$work/moving-$moment-area.png" -fill black +opaque "#$background" -fill white \
    -opaque "#$background" -format '%[fx:round(mean*w*h)]' info:) || fail "could not read the canvas"
  [ "$unpainted" = 0 ] || fail "$unpainted pixels of the canvas show the output's background #$background, as left by the pictures that moved"
done
echo "ok: the moving pictures leave nothing unpainted"
[ "$WIDTH" != 2200 ] || expect_heading_at_device_pixels title

as_player timeout 5 wtype -k Return || fail "wtype could not send Enter"
sleep 0.5
shot play
x=$(awk -v w="$WIDTH" 'BEGIN { printf "%d", 75 * w / 1100 }')
expect_pixel play "$x" "$x" FFFFFF "Enter starts a round: cell (0, 0) is white"
! grep -q 'Could not find the Qt platform plugin' "$work/game.err" || fail "Qt found no Wayland platform"
