#!/usr/bin/env bash
# A storm of 2,000 random clicks and key presses over 20 s, on and off the
# window, on whichever screens they lead to. The game stays alive, says
# nothing, and Escape then Enter still bring up a fresh board.
source "$(dirname "$0")/lib.sh"
start_xvfb
prepare_folder
start_game

events=2000
seconds=20
keys=(Return Escape KP_Enter space Tab BackSpace Delete Insert Home End Prior Next
      Left Right Up Down F1 F5 F10 F12 Shift_L Control_L Alt_L Super_L Caps_Lock Menu
      a z A 5 exclam shift+a ctrl+a alt+x ctrl+Return shift+Tab super+Escape)
RANDOM=20240601  # the same storm every run

# One xdotool call every 100 ms sends that tenth of a second's share.
chunks=$((seconds * 10))
sent=0
started=$(milliseconds)
for chunk in $(seq "$chunks"); do
  batch=()
  for _ in $(seq $((events / chunks))); do
    if ((RANDOM % 2)); then
      # Anywhere on the 1280 x 800 screen: mostly the window, now and then off it.
      batch+=(mousemove $((RANDOM % 1280)) $((RANDOM % 800)) click --delay 0 $((RANDOM % 3 + 1)))
    else
      batch+=(key --delay 0 "${keys[RANDOM % ${#keys[@]}]}")
    fi
    sent=$((sent + 1))
  done
  xdotool "${batch[@]}"
  kill -0 "$game_pid" 2>/dev/null || fail "the game died after $sent events"
  wait_ms=$((started + chunk * 100 - $(milliseconds)))
  [ "$wait_ms" -le 0 ] || sleep "$(printf '%d.%03d' $((wait_ms / 1000)) $((wait_ms % 1000)))"
done
elapsed=$(($(milliseconds) - started))
echo "ok: $sent events in $elapsed ms and the game is alive"

xdotool mousemove --window "$window" 1000 650
press_key Escape
press_key Return
# The storm's arrows left the keyboard's cursor anywhere; the pointer over
# the board hides it.
timeout 5 xdotool mousemove --window "$window" 400 400
settle
shot board
expect_pixel board 53 53 FFFFFF "Escape then Enter: cell (0, 0) of a fresh board"
expect_pixel board 50 300 888888 "Escape then Enter: a grid line"
[ ! -s "$work/game.err" ] || fail "stderr is not empty: $(cat "$work/game.err")"
