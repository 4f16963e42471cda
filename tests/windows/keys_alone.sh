#!/usr/bin/env bash
# The exe under wine with keys alone: Enter deals, the arrows walk the
# keyboard's cursor to the four letters of a copy read off the screen, Space
# marks each, and the badge shows the point; Escape leaves.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_wine
prepare_folder
start_game

press_key Return
shot play
crop play 760 75 230 50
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
crop scored 760 75 230 50
expect_different_crops play scored "the badge did not change: no point scored"
echo "ok: the copy scored"

expect_escape_back_to_title

kill -0 "$game_pid" || fail "the game died"
