#!/usr/bin/env bash
# Packing the same files gives the same zip: here the folder as built, and
# a copy of it with other times and permissions (umask 077), packed from
# another working folder in another time zone.
# Usage: zip_packing.sh PACK_ZIP FOLDER
set -euo pipefail
pack_zip=$1
folder=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export SOURCE_DATE_EPOCH=1700000000
"$pack_zip" "$work/one.zip" "$folder"
mkdir "$work/copy"
(
  umask 077
  cp -r "$folder" "$work/copy/"
  find "$work/copy" -exec touch -h -d '2001-02-03 04:05:06' {} +
  cd "$work/copy"
  TZ=Asia/Tokyo "$pack_zip" "$work/two.zip" "$work/copy/$(basename "$folder")"
)
cmp "$work/one.zip" "$work/two.zip" ||
  fail "two packings of $(basename "$folder") differ: $(diff <(python3 -m zipfile -l "$work/one.zip") <(python3 -m zipfile -l "$work/two.zip") | head -n 20)"
python3 -m zipfile -t "$work/one.zip" >/dev/null || fail "the zip does not unpack"
echo "ok: $(basename "$folder") packs to the same $(stat -c %s "$work/one.zip") bytes twice"
