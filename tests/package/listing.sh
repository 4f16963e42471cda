#!/usr/bin/env bash
# The software-centre listing in the package: valid for appstreamcli, in
# English and Japanese, naming the package's own menu entry, with the
# screenshots of docs/screenshots and this version's release.
# Usage: listing.sh <deb> <project version> <release date> <listing id> <screenshots folder>
set -euo pipefail
deb=$(realpath "$1")
version=$2
date=$3
id=$4
screenshots=$(realpath "$5")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

dpkg-deb -x "$deb" "$work/root"
metainfo="$work/root/usr/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "no listing at /usr/share/metainfo/$id.metainfo.xml"

status=0
timeout 60 appstreamcli validate --no-net --explain "$metainfo" || status=$?
[ "$status" = 0 ] || fail "appstreamcli validate: status $status"

xpath() { xmllint --xpath "$1" "$metainfo" 2>/dev/null || true; }
count() { xpath "count($1)"; }

[ "$(xpath 'string(/component/id)')" = "$id" ] || fail "the listing's id is not $id"
[ "$(xpath 'string(/component/@type)')" = desktop-application ] || fail "not a desktop application"

for element in name summary 'description/p'; do
  [ "$(count "/component/$element[not(@xml:lang)]")" -ge 1 ] || fail "no English $element"
  [ "$(count "/component/$element[@xml:lang='ja']")" -ge 1 ] || fail "no Japanese $element"
done
echo "ok: name, summary and description in English and Japanese"

desktop_id=$(xpath 'string(/component/launchable[@type="desktop-id"])')
[ -f "$work/root/usr/share/applications/$desktop_id" ] || fail "the launchable $desktop_id is not the package's menu entry"
echo "ok: launchable $desktop_id is the package's menu entry"

[ "$(xpath 'string(/component/releases/release[1]/@version)')" = "$version" ] || fail "the latest release is not $version"
[ "$(xpath 'string(/component/releases/release[1]/@date)')" = "$date" ] || fail "the latest release is not of $date"
echo "ok: release $version of $date"

[ "$(count '/component/content_rating[@type="oars-1.1"]')" = 1 ] || fail "no OARS rating"
[ "$(count '/component/categories/category[.="Game"]')" = 1 ] || fail "not among the games"
[ -n "$(xpath 'string(/component/project_license)')" ] || fail "no licence"
echo "ok: OARS rating, categories and licence"

# Each screenshot is one of docs/screenshots, at its real size, with a
# caption in both languages.
shots=$(count '/component/screenshots/screenshot')
# windows-*.png and web.png show the Windows and the browser builds, which
# this package is not.
[ "$shots" = "$(find "$screenshots" -name '*.png' ! -name 'windows-*' ! -name 'web*' | wc -l)" ] ||
  fail "$shots screenshots listed, not every one of $screenshots"
for i in $(seq "$shots"); do
  shot="/component/screenshots/screenshot[$i]"
  name=$(basename "$(xpath "string($shot/image)")")
  [ -f "$screenshots/$name" ] || fail "screenshot $i, $name, is not in $screenshots"
  size="$(xpath "string($shot/image/@width)")x$(xpath "string($shot/image/@height)")"
  [ "$size" = "$(identify -format '%wx%h' "$screenshots/$name")" ] || fail "$name is not $size"
  [ "$(count "$shot/caption[not(@xml:lang)]")" = 1 ] || fail "$name has no English caption"
  [ "$(count "$shot/caption[@xml:lang='ja']")" = 1 ] || fail "$name has no Japanese caption"
done
echo "ok: $shots screenshots of $screenshots, each with both captions"
