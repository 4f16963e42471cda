#!/usr/bin/env bash
# No shipped binary names the folders it was built in: a download built
# elsewhere must be the same bytes. A .deb or a .zip is unpacked and every
# file in it looked at.
# Usage: no_build_paths.sh SOURCE_FOLDER BUILD_FOLDER FILE...
set -euo pipefail
source_folder=$1
build_folder=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

folders=("$source_folder" "$build_folder" "$(realpath "$source_folder")" "$(realpath "$build_folder")")

look_into() {
  local file=$1 shown=$2 folder
  for folder in "${folders[@]}"; do
    if grep -qaF -- "$folder" "$file"; then
      fail "$shown holds the path $folder: $(grep -aoF -- "$folder" "$file" | head -n 1)…"
    fi
  done
}

for file in "$@"; do
  [ -f "$file" ] || fail "no $file"
  file=$(realpath "$file")
  case $file in
    *.deb | *.zip)
      rm -rf "$work/unpacked" && mkdir "$work/unpacked"
      case $file in
        *.deb) dpkg-deb -x "$file" "$work/unpacked" ;;
        *.zip) (cd "$work/unpacked" && cmake -E tar xf "$file") ;;
      esac
      while IFS= read -r -d '' inner; do
        look_into "$inner" "$(basename "$file"):${inner#"$work/unpacked"}"
      done < <(find "$work/unpacked" -type f -print0)
      ;;
    *) look_into "$file" "$file" ;;
  esac
  echo "ok: $(basename "$file") names neither $source_folder nor $build_folder"
done
