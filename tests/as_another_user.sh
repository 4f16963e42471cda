#!/usr/bin/env bash
# Runs a test program as a user who is not root, so that the cases that go
# one way as root and another way for anyone else are each run both ways:
# run as root, this becomes nobody for the run; run by anyone else, the
# normal run already is that case, and this says so.
# Exit status 77, which ctest counts as a skip, where the run cannot be other
# than the normal one.
# Usage: as_another_user.sh PROGRAM [ARGUMENT...]
set -euo pipefail
program=$(realpath "$1")
shift
if [ "$(id -u)" != 0 ]; then
  echo "not root: the normal run of $(basename "$program") is already the run as another user"
  exit 77
fi
if ! setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
  echo "root here cannot become another user (a user namespace that maps no one else)"
  exit 77
fi
# A copy of the program in a folder nobody may read, with a temporary
# folder of nobody's own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$program" "$work/"
mkdir "$work/tmp"
chown 65534:65534 "$work/tmp"
cd "$work"
TMPDIR="$work/tmp" HOME="$work/tmp" setpriv --reuid=65534 --regid=65534 --clear-groups \
  "$work/$(basename "$program")" "$@"
