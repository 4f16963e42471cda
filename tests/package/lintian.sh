#!/usr/bin/env bash
# lintian on the .deb: no error and no warning. Its notes (info level) are
# printed for the log; docs/packaging.md explains each one.
# Usage: lintian.sh <deb>
set -euo pipefail
deb=$1

status=0
timeout 240 lintian --info --display-info --fail-on error,warning "$deb" || status=$?
[ "$status" = 0 ] || { echo "FAIL: lintian found errors or warnings (status $status)" >&2; exit 1; }
echo "ok: lintian reports no error and no warning"
