#!/usr/bin/env bash
# The wineserver of one wine prefix, for the tests of the Windows build.
#   wine_server.sh start   starts a persistent server if none runs, and boots
#                          the prefix (creating it the first time) with its
#                          services' output going nowhere: a service that
#                          inherited a test's output pipe would keep ctest
#                          waiting for that test forever
#   wine_server.sh start-here   starts a server in the caller's own session,
#                          for a prefix no server runs in yet, and boots it
#   wine_server.sh stop    stops the server and every wine process of the
#                          prefix, and waits until they have gone
# WINEPREFIX names the prefix. Every call is bounded in time.
set -euo pipefail
: "${WINEPREFIX:?}"
# Every step's output goes nowhere, so a failing one says which it was.
trap 'echo "wine_server.sh: line $LINENO failed with status $?" >&2' ERR
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

# Starts the prefix's services with no output of any caller's.
boot() {
  timeout 240 wineboot </dev/null >/dev/null 2>&1 9>&-
}

start() {
  mkdir -p "$WINEPREFIX"
  # One caller at a time boots the prefix; the others wait for it.
  exec 9>"$WINEPREFIX.lock"
  timeout 300 flock 9
  # Exit status 0: this call started the server; 2: one was running.
  local status=0
  # The lock is not handed on: the server would hold it for its whole life.
  timeout 30 wineserver -p </dev/null >/dev/null 2>&1 9>&- || status=$?
  if [ "$status" = 0 ] || [ ! -f "$WINEPREFIX/system.reg" ]; then
    boot
    # The server keeps the registry in memory and writes it out when it
    # stops; the end-to-end tests copy the prefix from disk, so it must be
    # there before any test starts. No other wine process runs yet: every
    # caller waits for the lock held here.
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      timeout 30 wineserver -k </dev/null >/dev/null 2>&1 9>&- || true
      timeout 30 wineserver -w </dev/null >/dev/null 2>&1 9>&- || true
      timeout 30 wineserver -p </dev/null >/dev/null 2>&1 9>&-
      # Booted again, or the next wine program would start the services
      # with its own output.
      boot
    fi
    [ -f "$WINEPREFIX/system.reg" ] || { echo "wine_server.sh: wineboot left no registry in $WINEPREFIX" >&2; exit 1; }
  elif [ "$status" != 2 ]; then
    echo "wine_server.sh: wineserver -p failed with status $status" >&2
    exit 1
  fi
}

# Whether process $1 holds a listening socket named .../socket, as a
# wineserver does once wine programs can reach it.
listens() {
  local inode
  for inode in $(awk '$4 == "00010000" && $8 ~ /(^|\/)socket$/ { print $7 }' /proc/net/unix); do
    ls -l "/proc/$1/fd" 2>/dev/null | grep -qF "socket:[$inode]" && return 0
  done
  return 1
}

# wineserver -p puts itself in a session of its own, and the kernel shares
# the CPU between sessions before it looks at anyone's priority: a server
# alone in its session, weighed against a session whose processes keep
# every core busy, is left waiting on the run queue for seconds at a time,
# and every wine call of the game waits with it. Run in the foreground
# instead, the server shares the session, and the CPU, of the test that
# started it, as the game does.
start_here() {
  mkdir -p "$WINEPREFIX"
  local log="$WINEPREFIX.server.log"
  wineserver -f -p </dev/null >/dev/null 2>"$log" &
  local server=$!
  # A wine program started before the server listens would start a server
  # of its own. Until this script waits for it, a server that exited stays
  # a zombie, which kill -0 still finds.
  for _ in $(seq 300); do
    if listens "$server"; then
      boot
      return
    fi
    if [ "$(cut -d' ' -f3 "/proc/$server/stat" 2>/dev/null)" = Z ]; then
      local status=0
      wait "$server" || status=$?
      echo "wine_server.sh: the wineserver exited at once, with status $status: $(head -c 500 "$log")" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "wine_server.sh: the wineserver did not listen within 30 s: $(head -c 500 "$log")" >&2
  exit 1
}

stop() {
  [ -d "$WINEPREFIX" ] || return 0
  timeout 30 wineserver -k </dev/null >/dev/null 2>&1 || true
  timeout 30 wineserver -w </dev/null >/dev/null 2>&1 || true
}

case ${1:-} in
  start) start ;;
  start-here) start_here ;;
  stop) stop ;;
  *) echo "usage: wine_server.sh start|start-here|stop" >&2; exit 2 ;;
esac
