#!/usr/bin/env bash
# Builds every download of the current commit into dist/<version>/: the
# Debian package, the Windows zip, the web page's zip, SHA256SUMS and the
# release notes. Each build starts from an empty folder in build-release/,
# so that what is made here is what any other clone of the commit makes.
# ALLOW_DIRTY=1 builds from a work tree with uncommitted changes.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

if [ -n "$(git status --porcelain)" ]; then
  if [ "${ALLOW_DIRTY:-}" != 1 ]; then
    echo "make release: the work tree has uncommitted changes; commit them first, or set ALLOW_DIRTY=1" >&2
    exit 1
  fi
  echo "note: built with uncommitted changes (ALLOW_DIRTY=1): no clone of the commit gives these files"
fi

version=$(sed -n 's/^project(nuukan_game VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)
newest=$(packaging/changelog.py CHANGELOG.md version)
if [ "$newest" != "$version" ]; then
  echo "make release: CHANGELOG.md's newest release is $newest, the project's version $version" >&2
  exit 1
fi

# Every time in the downloads is the commit's; the tools see one language
# and one time zone.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH LC_ALL=C.UTF-8 TZ=UTC

work=$source/build-release
dist=$source/dist/$version
deb=nuukan-game_${version}_$(dpkg --print-architecture).deb
windows_zip=nuukan-game-$version-windows-x86_64.zip
web_name=nuukan-game-$version-web
rm -rf "$work" "$dist"
mkdir -p "$work" "$dist"

step() { echo "== $*"; }
# Runs a command with its output in a log, shown only when it fails.
logged() {
  local log=$work/$1.log
  shift
  "$@" >>"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "make release: failed: $* (the log: $log)" >&2; exit 1; }
}

step "The Debian package"
logged package cmake --preset package -B "$work/package" -DNUUKAN_PACKAGE_TESTS=OFF
logged package cmake --build "$work/package" -j2
logged package packaging/pack_deb.sh "$work/package" "$work/cpack"
cp "$work/cpack/$deb" "$dist/"

step "The Windows zip"
logged windows cmake --preset windows -B "$work/windows" -DBUILD_TESTING=OFF -DNUUKAN_DIST_FOLDER="$dist"
logged windows cmake --build "$work/windows" -j2 --target windows_zip

step "The web page's zip"
logged web cmake --preset web -B "$work/wasm" -DBUILD_TESTING=OFF -DNUUKAN_WEB_PAGE_FOLDER="$work/$web_name"
logged web env NODE_PATH=/usr/share/nodejs cmake --build "$work/wasm" -j2
packaging/pack_zip.py "$dist/$web_name.zip" "$work/$web_name"

packaging/changelog.py CHANGELOG.md notes >"$dist/RELEASE-NOTES.md"
(cd "$dist" && sha256sum "$deb" "$windows_zip" "$web_name.zip" >SHA256SUMS)
step "dist/$version/"
cat "$dist/SHA256SUMS"
