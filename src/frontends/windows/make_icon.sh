#!/usr/bin/env bash
# Packs square PNG pictures into one Windows icon file, each picture stored
# as PNG, as Windows Vista and later read them:  make_icon.sh out.ico a.png...
set -euo pipefail
out=$1
shift

# Little-endian bytes of a number, as printf escapes.
le() {
  local value=$1 bytes=$2 text=""
  for ((i = 0; i < bytes; i++)); do
    text+=$(printf '\\%03o' $(((value >> (8 * i)) & 255)))
  done
  printf '%s' "$text"
}

# The side of a PNG: its width, big-endian at byte 16.
side() { od -An -tu1 -j16 -N4 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}'; }

count=$#
{
  printf "$(le 0 2)$(le 1 2)$(le "$count" 2)"
  offset=$((6 + 16 * count))
  for png in "$@"; do
    s=$(side "$png")
    size=$(stat -c %s "$png")
    # A side of 256 is written as 0.
    printf "$(le $((s % 256)) 1)$(le $((s % 256)) 1)$(le 0 1)$(le 0 1)$(le 1 2)$(le 32 2)"
    printf "$(le "$size" 4)$(le "$offset" 4)"
    offset=$((offset + size))
  done
  cat "$@"
} >"$out.part"
mv "$out.part" "$out"
