#!/usr/bin/env bash
# Starts the game from a working folder that holds its two pictures and
# their 2 × files, as the game looks for them in the folder it is started from.
set -euo pipefail
game=$(realpath "$1")
top=$(cd "$(dirname "$0")/.." && pwd)
play="$top/build/play"
mkdir -p "$play"
cp "$top/assets/tensin.png" "$top/assets/timer_nu.png" "$top/assets/tensin@2x.png" \
  "$top/assets/timer_nu@2x.png" "$play/"
cd "$play"
exec "$game"
