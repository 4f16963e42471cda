#!/usr/bin/env bash
# The package's control fields, its version against the changelog's, and
# apt: every package it depends on or recommends is one apt can install, and
# apt accepts the .deb itself (a simulation: nothing is installed).
# Usage: control_fields.sh <deb> <project version>
set -euo pipefail
deb=$(realpath "$1")
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

field() { dpkg-deb -f "$deb" "$1"; }

expect_field() {
  local got
  got=$(field "$1")
  [ "$got" = "$2" ] || fail "$1 is '$got', not '$2'"
  echo "ok: $1: $2"
}

expect_field Package nuukan-game
expect_field Version "$version"
expect_field Architecture "$(dpkg --print-architecture)"
expect_field Section games
expect_field Priority optional
[ "$(basename "$deb")" = "nuukan-game_${version}_$(dpkg --print-architecture).deb" ] ||
  fail "the file is named $(basename "$deb")"
echo "Installed-Size: $(field Installed-Size) KiB"

depends=$(field Depends)
recommends=$(field Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
# Added by hand: the font the game cannot be played without. Found by
# dpkg-shlibdeps: the Qt libraries the game links.
for wanted in fonts-noto-cjk libqt6widgets6 libqt6gui6 libc6; do
  grep -qE "(^|, )$wanted( |,|$)" <<<"$depends" || fail "Depends lacks $wanted"
done

grep -qE "(^|, )qt6-wayland( |,|$)" <<<"$recommends" || fail "Recommends lacks qt6-wayland"

# Every alternative of every relation, without its version.
names=$(printf '%s, %s' "$depends" "$recommends" | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/^ +//; s/ +$//' | grep -v '^$' | sort -u)
# One question to apt for all of them: "name:" then its "Candidate:" line.
timeout 120 apt-cache policy $names >"$work/policy" 2>&1 || fail "apt-cache policy: $(cat "$work/policy")"
installable=$(awk '/^[^ ].*:$/ { name = substr($0, 1, length($0) - 1) }
                   /^ *Candidate:/ && $2 != "(none)" { print name }' "$work/policy" | sort -u)
for name in $names; do
  grep -qx "$name" <<<"$installable" || fail "apt has no package $name to install"
done
echo "ok: apt knows every package named in Depends and Recommends: $(echo $names)"

timeout 120 apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  fail "apt does not accept the package: $(cat "$work/apt.log")"
grep -q "^Inst nuukan-game ($version " "$work/apt.log" || fail "apt would not install it: $(cat "$work/apt.log")"
echo "ok: apt accepts the package"

dpkg-deb -x "$deb" "$work/root"
doc="$work/root/usr/share/doc/nuukan-game"
[ -f "$doc/copyright" ] || fail "no copyright file"
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
gzip -t "$doc/changelog.gz" || fail "the changelog is not compressed"
zcat "$doc/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's latest entry is not $version"
echo "ok: the copyright file and the changelog of $version"
