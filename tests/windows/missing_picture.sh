#!/usr/bin/env bash
# A picture that is in neither the working folder nor beside the exe, or one
# that is there but broken: a message box names the file and the folders,
# the game exits with status 1 once it is dismissed, and no game window
# ever shows.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_wine
prepare_folder

# The message box has the game's title but not its size.
expect_message_box() {
  launch
  read_geometry
  [ "$WIDTH" != 1100 ] || fail "a game window showed, not a message box"
  settle 0.5
  timeout 5 xdotool windowfocus --sync "$window" || true
  timeout 5 xdotool key --window "$window" Return
  wait_for_exit 20
  [ "$exit_status" = 1 ] || fail "exit status $exit_status, not 1"
}

rm "$work/play/timer_nu.png"
expect_message_box
grep -qF "timer_nu.png" "$work/game.err" || fail "the message does not name the file"
grep -qF "$(windows_path "$work/play")" "$work/game.err" || fail "the message does not name the working folder"
grep -qF "$(windows_path "$(dirname "$exe")")" "$work/game.err" || fail "the message does not name the exe's folder"
echo "ok: a missing picture: $(tr '\n' ' ' <"$work/game.err")"

head -c 200 "$assets/timer_nu.png" >"$work/play/timer_nu.png"
expect_message_box
grep -qF "timer_nu.png" "$work/game.err" && grep -qF "$(windows_path "$work/play")" "$work/game.err" ||
  fail "the message does not name the broken file and its folder"
grep -qF "not a picture WIC can read (0x88982F07)" "$work/game.err" ||
  fail "the message does not say why in words, with WIC's code after them"
echo "ok: a broken picture: $(cat "$work/game.err")"
