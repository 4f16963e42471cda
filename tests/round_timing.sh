# What a round looked like to tests/round_watch, held to the game's pace:
# the round lasts 60.0 ± 0.3 s from the first board painted to the first
# result frame painted, and no displayed second lasts more than 1.3 s. The
# same check for every front end that is timed on a real X screen. Needs
# fail.

# check_round_timing WATCH_OUTPUT
check_round_timing() {
  local watched=$1 round longest seconds series
  [ "$(grep -c '^board ' "$watched")" = 1 ] || fail "the board never showed: $(head -c 300 "$watched")"
  grep -q '^result ' "$watched" || fail "no result screen: $(tail -c 300 "$watched")"
  # A displayed second runs from one look of the countdown to the next, the
  # last one up to the result frame. A change within 100 ms of the one
  # before is the same repaint seen half done, or the 61 that the first
  # frame alone shows.
  read -r round longest seconds series < <(awk '
    $1 == "board" { start = $2; last = $2 }
    $1 == "second" && $2 - last < 100 { next }
    $1 == "second" || $1 == "result" {
      series = series " " ($2 - last)
      if ($2 - last > longest) longest = $2 - last
      last = $2
      if ($1 == "second") seconds += 1; else round = $2 - start
    }
    END { print round, longest + 0, seconds + 0, series }' "$watched")
  echo "the round lasted $round ms, its longest displayed second $longest ms ($seconds changes of the countdown, load $(cut -d' ' -f1-3 /proc/loadavg))"
  echo "the displayed seconds, in ms: $series"
  [ "$seconds" -ge 55 ] || fail "the countdown changed only $seconds times: the watch did not see it"
  [ "$round" -ge 59700 ] && [ "$round" -le 60300 ] || fail "the round lasted $round ms, not 60.0 ± 0.3 s"
  echo "ok: a round of 60.0 ± 0.3 s"
  [ "$longest" -le 1300 ] || fail "a displayed second lasted $longest ms, more than 1.3 s"
  echo "ok: no displayed second longer than 1.3 s"
}
