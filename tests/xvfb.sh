# A private X server for a test, shared by the end-to-end helpers of every
# front end. Needs $work and fail(); sets xvfb_pid and DISPLAY.
# Usage: start_xvfb [WIDTHxHEIGHT], 1280x800 unless a test needs a larger
# screen.

# Xvfb picks a free display itself and writes its number once it is ready.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${1:-1280x800}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
}
