# Steps shared by the tests of the window's scale under wine: the screen's
# dots per inch, where Windows has put the game's window (as window_place.exe,
# its path in $place_exe, reads it).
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
