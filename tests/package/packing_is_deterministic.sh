#!/usr/bin/env bash
# The same built game packs to the same .deb: twice, each time from a fresh
# staging folder, the second a second later, called with umask 077 and in
# another time zone.
# Usage: packing_is_deterministic.sh PACK_DEB BUILD_FOLDER DEB_NAME
set -euo pipefail
pack_deb=$1
build=$2
deb=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export SOURCE_DATE_EPOCH=1700000000
"$pack_deb" "$build" "$work/one" >"$work/one.log" 2>&1 || fail "cpack: $(cat "$work/one.log")"
(
  umask 077
  sleep 1
  TZ=Asia/Tokyo "$pack_deb" "$build" "$work/two" >"$work/two.log" 2>&1
) || fail "cpack: $(cat "$work/two.log")"
if ! cmp "$work/one/$deb" "$work/two/$deb"; then
  diff <(dpkg-deb -c "$work/one/$deb") <(dpkg-deb -c "$work/two/$deb") | head -n 20 >&2
  fail "two packings of $deb differ"
fi
echo "ok: $deb packs to the same $(stat -c %s "$work/one/$deb") bytes twice"
