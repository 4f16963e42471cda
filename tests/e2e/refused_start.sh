#!/usr/bin/env bash
# Every start-up the game must refuse, one case a run, each held to the same
# rules (expect_refused_start in lib.sh): status 1, no window at any moment,
# one "nuukan_game: " line naming the file and the folders, under 100 MB.
#   missing_timer_nu    a copy outside the build folder, whose working folder
#                       and data folder both lack the timer: every folder
#                       tried is named, the source tree never
#   truncated_PICTURE   a PNG cut short in the working folder, for a copy
#                       outside the build folder; libpng says its own line
#   fifo, folder, damaged, too_large
#                       something under tensin's name in the working folder
#                       that cannot be used stops even the build's game, which
#                       could have fallen back to the source tree's pictures;
#                       a FIFO is never opened, so it cannot hang the start,
#                       and a picture too large is refused by its header,
#                       before its pixels would take gigabytes
# Usage: refused_start.sh GAME ASSETS CLOSE_WINDOW CASE BLANK_PNG
source "$(dirname "$0")/lib.sh"
case=$4
blank_png=$5
start_xvfb
prepare_folder

program=$game
case $case in
  missing_timer_nu)
    rm "$work/play/timer_nu.png"
    program=$(game_outside_build)
    mkdir -p "$work/share/nuukan-game"
    cp "$assets/tensin.png" "$work/share/nuukan-game/"
    file=timer_nu.png says="" folders=("$work/play (timer_nu.png" "$work/share/nuukan-game (timer_nu.png")
    ;;
  truncated_tensin | truncated_timer_nu)
    file="${case#truncated_}.png"
    # Past the signature and the header, so that it is plainly a PNG, cut short.
    size=$(stat -c %s "$assets/$file")
    head -c $((size / 2)) "$assets/$file" >"$work/play/$file"
    program=$(game_outside_build)
    says="" folders=("$work/play") also_on_stderr='^libpng error: '
    ;;
  fifo | folder | damaged | too_large)
    file=tensin.png folders=("cannot load the picture tensin.png from the folder $work/play: ")
    rm "$work/play/tensin.png"
    case $case in
      fifo) mkfifo "$work/play/tensin.png"; says="a FIFO, not a regular file" ;;
      folder) mkdir "$work/play/tensin.png"; says="a folder, not a picture" ;;
      damaged)
        head -c 100 "$assets/tensin.png" >"$work/play/tensin.png"
        says="tensin.png from the folder" also_on_stderr='^libpng error: '
        ;;
      too_large)
        "$blank_png" 20000 20000 "$work/play/tensin.png" || fail "cannot write the large picture"
        says="too large: 20000 × 20000 pixels"
        ;;
    esac
    ;;
  *) fail "unknown case $case" ;;
esac

expect_refused_start "$program" "$file" "$says" "${folders[@]}"
