#!/usr/bin/env bash
# Builds the release of the current commit twice, each time in a fresh clone,
# and compares the two SHA256SUMS. The builds differ in what must not matter:
# the folder (its name and depth), the time (one after the other; the
# downloads' times come from the commit), the umask (022, then 077), the
# user and the environment (the caller's, then a bare one), and the time
# zone. The second build runs as a user of its own (created for it, and
# removed after) when this runs as root; otherwise it can only be the same
# user under another USER, LOGNAME and HOME, which is said. When the sums
# differ, diffoscope shows how each pair of downloads does.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain)" ]; then
  echo "note: the work tree has uncommitted changes; they are not checked, only commit ${commit:0:12}"
fi

work=$(mktemp -d /tmp/nuukan-reproducible.XXXXXX)
chmod 755 "$work"
git bundle create --quiet "$work/source.bundle" HEAD
chmod 644 "$work/source.bundle"
first=$work/first/nuukan-game
second=$work/second/a/deeper/folder/elsewhere

rebuild_user=nuukan-rebuild
created_user=
cleanup() {
  if [ -n "$created_user" ]; then userdel --remove "$rebuild_user" 2>/dev/null || true; fi
}
trap cleanup EXIT

build() {
  local folder=$1
  git -c advice.detachedHead=false clone --quiet "$work/source.bundle" "$folder"
  git -C "$folder" checkout --quiet "$commit"
  (cd "$folder" && make release)
}

echo "== First build: $first, as $(id -un), umask 022, $(date -u +%H:%M:%S) UTC"
mkdir -p "$(dirname "$first")"
(umask 022 && TZ=UTC build "$first")

mkdir -p "$(dirname "$second")"
if [ "$(id -u)" = 0 ]; then
  if ! id "$rebuild_user" >/dev/null 2>&1; then
    useradd --create-home --shell /bin/bash "$rebuild_user"
    created_user=yes
  fi
  chown "$rebuild_user:" "$work/second" -R
  as_second=(runuser -u "$rebuild_user" --)
  home=$(getent passwd "$rebuild_user" | cut -d: -f6)
else
  echo "note: not root, so no other user can be had: the second build runs as $(id -un) under USER=LOGNAME=$rebuild_user and another HOME"
  as_second=()
  home=$work/second/home
  mkdir -p "$home"
fi
echo "== Second build: $second, as $rebuild_user, umask 077, $(date -u +%H:%M:%S) UTC"
"${as_second[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" USER="$rebuild_user" \
  LOGNAME="$rebuild_user" TZ=Asia/Tokyo LANG=C \
  bash -c "umask 077 && $(declare -f build) && commit=$commit work=$work build '$second'"

sums_first=$(echo "$first"/dist/*/SHA256SUMS)
sums_second=$(echo "$second"/dist/*/SHA256SUMS)
if cmp -s "$sums_first" "$sums_second"; then
  echo "== Reproducible: both builds of ${commit:0:12} give"
  cat "$sums_first"
  rm -rf "$work"
  exit 0
fi

echo "== NOT reproducible: the builds of ${commit:0:12} differ" >&2
diff "$sums_first" "$sums_second" >&2 || true
while read -r _ name; do
  a=$(dirname "$sums_first")/$name
  b=$(dirname "$sums_second")/$name
  cmp -s "$a" "$b" && continue
  report=$work/diffoscope-$name.txt
  if command -v diffoscope >/dev/null; then
    timeout 900 diffoscope --text "$report" --max-report-size 5000000 "$a" "$b" >/dev/null 2>&1 || true
    echo "-- $name: diffoscope's report is $report; its start:" >&2
    head -n 60 "$report" >&2
  else
    echo "-- $name differs (install diffoscope-minimal to see how)" >&2
  fi
done <"$sums_first"
echo "The two builds are kept in $work" >&2
exit 1
