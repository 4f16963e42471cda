#!/usr/bin/env bash
# Builds and tests the core alone (the `core` preset) on this machine as if
# Qt were not installed: in a mount namespace of its own, Qt's headers and
# CMake packages are covered by an empty folder. Any Qt include or
# find_package(Qt6) that creeps into the core then fails here.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --hidden ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(--map-root-user)
  exec unshare "${as_root[@]}" --mount --propagation private "$0" --hidden
fi

empty=$(mktemp -d)
trap 'rmdir "$empty"' EXIT
hidden=0
for folder in /usr/include/*/qt6 /usr/lib/*/cmake/Qt6*; do
  [ -d "$folder" ] || continue
  mount --bind "$empty" "$folder"
  hidden=$((hidden + 1))
done
if compgen -G '/usr/lib/*/cmake/Qt6/Qt6Config.cmake' >/dev/null; then
  echo "test-core-without-qt: Qt is still visible" >&2
  exit 1
fi
echo "test-core-without-qt: $hidden Qt folders hidden"

build=build-core-without-qt
cmake --preset core -B "$build" --fresh >/dev/null
cmake --build "$build" -j2
# The soak and the valgrind session already run in the main build.
ctest --test-dir "$build" -j2 --output-on-failure --no-tests=error -LE "soak|valgrind"
