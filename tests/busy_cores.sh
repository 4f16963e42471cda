# A busy machine for a test: one process spinning on each core for as long as
# the test wants, so that a round is timed the way a player on a loaded
# machine sees it. Needs $work; sets busy_pids. The test's own cleanup trap
# should call stop_busy_cores too, so that no spinner outlives it.

busy_pids=()

start_busy_cores() {
  busy_pids=()
  for _ in $(seq "$(nproc)"); do
    # A shell loop: no tool to install, and it never sleeps.
    bash -c 'while :; do :; done' &
    busy_pids+=("$!")
  done
}

stop_busy_cores() {
  [ "${#busy_pids[@]}" -gt 0 ] || return 0
  kill "${busy_pids[@]}" 2>/dev/null || true
  wait "${busy_pids[@]}" 2>/dev/null || true
  busy_pids=()
}
