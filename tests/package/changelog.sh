#!/usr/bin/env bash
# CHANGELOG.md's newest release is the project's version, and what is made
# from a changelog reads as each place expects: a Debian changelog that
# dpkg-parsechangelog reads, listing releases that are well-formed XML, and
# release notes of the newest release alone.
# Usage: changelog.sh CHANGELOG_PY CHANGELOG.md PROJECT_VERSION
set -euo pipefail
tool=$1
changelog=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

newest=$("$tool" "$changelog" version)
[ "$newest" = "$version" ] ||
  fail "CHANGELOG.md's newest release is $newest, but project(VERSION) in CMakeLists.txt is $version"
echo "ok: CHANGELOG.md's newest release is $version"

# Two releases under changes not released yet, an item over two lines, and
# Markdown and XML's special characters.
cat >"$work/CHANGELOG.md" <<'MD'
# Changelog

## [Unreleased]

### Added
- Not released yet.

## [1.1.0] - 2027-02-03

### Fixed
- The `Enter` key & the [font button](#fonts) work <again>,
  after a long wait.

### Changed
- Faster.

## [1.0.0] - 2026-12-16

### Added
- The game.
MD
[ "$("$tool" "$work/CHANGELOG.md" version)" = 1.1.0 ] || fail "the unreleased changes are taken for a release"
[ "$("$tool" "$work/CHANGELOG.md" date)" = 2027-02-03 ] || fail "the newest release's date is not read"

"$tool" "$work/CHANGELOG.md" debian nuukan-game "Someone <someone@example.org>" >"$work/debian"
[ "$(dpkg-parsechangelog -l "$work/debian" --format rfc822 --all | sed -n 's/^Version: //p' | tr '\n' ' ')" = "1.1.0 1.0.0 " ] ||
  fail "the Debian changelog's entries: $(cat "$work/debian")"
[ "$(dpkg-parsechangelog -l "$work/debian" -S Date)" = "Wed, 03 Feb 2027 12:00:00 +0000" ] ||
  fail "the Debian changelog's date: $(dpkg-parsechangelog -l "$work/debian" -S Date)"
grep -qF '  * The Enter key & the font button work <again>, after a long wait.' "$work/debian" ||
  fail "the item is not one plain line: $(cat "$work/debian")"
echo "ok: the Debian changelog"

{ echo "<releases>"; "$tool" "$work/CHANGELOG.md" appstream; echo "</releases>"; } >"$work/releases.xml"
xmllint --noout "$work/releases.xml" || fail "the listing's releases are not XML: $(cat "$work/releases.xml")"
[ "$(xmllint --xpath 'string(/releases/release[1]/description/ul[1]/li)' "$work/releases.xml")" = \
  "The Enter key & the font button work <again>, after a long wait." ] || fail "the listing's item: $(cat "$work/releases.xml")"
[ "$(xmllint --xpath 'count(/releases/release)' "$work/releases.xml")" = 2 ] || fail "not two releases listed"
echo "ok: the listing's releases"

"$tool" "$work/CHANGELOG.md" notes >"$work/notes"
head -n 1 "$work/notes" | grep -qF '1.1.0 (2027-02-03)' || fail "the notes' title: $(head -n 1 "$work/notes")"
grep -qF 'The `Enter` key' "$work/notes" || fail "the notes are not the entry's Markdown"
! grep -qF 'The game.' "$work/notes" || fail "the notes hold an older release"
echo "ok: the release notes"

printf '# Changelog\n\n## [1.2.0]\n\n- Undated.\n' >"$work/undated.md"
! "$tool" "$work/undated.md" version 2>"$work/error" || fail "a release without a date is accepted"
grep -q "1.2.0 has no date" "$work/error" || fail "the error does not say what is wrong: $(cat "$work/error")"
echo "ok: a release without a date is refused"
