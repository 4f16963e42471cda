#!/usr/bin/env bash
# Something under a picture's name in the working folder that the game cannot
# use stops start-up at once, before any window, with exit status 1 and one
# message naming the file, the folder and what is wrong, even for the game in
# its build folder, which could have fallen back to the source tree's
# pictures. A FIFO is never opened, so it cannot hang the start, and a picture
# too large to take is refused by the size in its header, before its pixels
# would take gigabytes: no refusal takes 100 MB of memory at any time.
# Usage: unusable_picture.sh GAME ASSETS CLOSE_WINDOW fifo|folder|damaged|too_large BLANK_PNG
source "$(dirname "$0")/lib.sh"
kind=$4
blank_png=$5
start_xvfb
prepare_folder
rm "$work/play/tensin.png"
case "$kind" in
  fifo) mkfifo "$work/play/tensin.png"; expected="a FIFO, not a regular file" ;;
  folder) mkdir "$work/play/tensin.png"; expected="a folder, not a picture" ;;
  damaged) head -c 100 "$assets/tensin.png" >"$work/play/tensin.png"; expected="tensin.png from the folder" ;;
  too_large)
    "$blank_png" 20000 20000 "$work/play/tensin.png" || fail "cannot write the large picture"
    expected="too large: 20000 × 20000 pixels"
    ;;
  *) fail "unknown kind $kind" ;;
esac

status=0
(cd "$work/play" && timeout 20 /usr/bin/time -f %M -o "$work/peak_kb" "$game") >"$work/game.out" 2>"$work/game.err" ||
  status=$?
[ "$status" != 124 ] || fail "the game did not stop within 20 s: it hung, or started with other pictures"
[ "$status" = 1 ] || fail "exit status $status, not 1: $(cat "$work/game.err")"
message=$(grep '^nuukan_game: ' "$work/game.err") || fail "no message from the game: $(cat "$work/game.err")"
[ "$(wc -l <<<"$message")" = 1 ] || fail "more than one message: $message"
grep -qF "cannot load the picture tensin.png from the folder $work/play: " <<<"$message" ||
  fail "the message does not name the file and the folder: $message"
grep -qF "$expected" <<<"$message" || fail "the message does not say \"$expected\": $message"
! grep -qF "$assets" <<<"$message" || fail "the game went on to the source tree: $message"
! timeout 5 xdotool search --name 'ヌーカンを探せ' >/dev/null 2>&1 || fail "a window appeared"
peak_kb=$(tail -n 1 "$work/peak_kb")
[ "$peak_kb" -lt 102400 ] || fail "the game took $peak_kb KB of memory to refuse the picture"
echo "ok: $message"
echo "ok: at most $peak_kb KB of memory"
