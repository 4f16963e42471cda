#!/usr/bin/env bash
# With neither a Wayland compositor nor an X server to reach, the game says
# so in one line and exits 1, before Qt would abort; a platform that needs
# neither, as Qt's offscreen one, is let through.
source "$(dirname "$0")/lib.sh"
prepare_folder
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# expect_no_desktop WHAT ENV-ASSIGNMENT...
expect_no_desktop() {
  local what=$1 status=0 said
  shift
  (cd "$work/play" && exec env "$@" timeout 20 "$game") >"$work/game.out" 2>"$work/game.err" || status=$?
  [ "$status" = 1 ] || fail "$what: exit status $status, not 1"
  said=$(cat "$work/game.err")
  [ "$(wc -l <<<"$said")" = 1 ] && grep -q '^nuukan_game: no desktop' <<<"$said" || fail "$what: said $said"
  echo "ok: $what: $said"
}

expect_no_desktop "nothing set" HOME="$HOME"
expect_no_desktop "an X display no server answers on" DISPLAY=:4321
expect_no_desktop "a Wayland socket no compositor answers on" WAYLAND_DISPLAY=wayland-4321 DISPLAY=:4321
expect_no_desktop "only xcb allowed, and no X server" QT_QPA_PLATFORM=xcb DISPLAY=:4321

(cd "$work/play" && exec env QT_QPA_PLATFORM=offscreen "$game") >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "on the offscreen platform the game stopped: $(cat "$work/game.err")"
echo "ok: on the offscreen platform the game runs"
