# Steps shared by the tests of the window's scale under wine: the screen's
# dots per inch, where Windows has put the game's window (as window_place.exe,
# its path in $place_exe, reads it), and a click at the scale.
# Needs lib.sh.

# The prefix's scale for the whole desktop, as Windows' display settings set
# it: 144 for 150 %. Before the game starts.
set_screen_dpi() {
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    >/dev/null 2>&1 || fail "cannot set LogPixels in the prefix"
}

# Sets place_window and place_work (WIDTHxHEIGHT+LEFT+TOP), place_client
# (WIDTHxHEIGHT) and place_dpi.
read_window_place() {
  local place
  place=$(timeout 30 wine "$place_exe" 2>/dev/null | tr -d '\r') || fail "the game's window was not found"
  read -r _ place_window _ place_client _ place_work _ place_dpi <<<"$place"
}

# Whether the window, frame and all, lies within the work area.
window_within_work_area() {
  local ww wh wl wt aw ah al at
  read -r ww wh wl wt <<<"$(tr 'x+' '  ' <<<"$place_window")"
  read -r aw ah al at <<<"$(tr 'x+' '  ' <<<"$place_work")"
  [ "$wl" -ge "$al" ] && [ "$wt" -ge "$at" ] && [ $((wl + ww)) -le $((al + aw)) ] &&
    [ $((wt + wh)) -le $((at + ah)) ]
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
