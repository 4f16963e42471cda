#!/usr/bin/env bash
# The page's WebAssembly holds none of the C++ streams: one std::cerr or
# std::ostringstream in code the page runs links in the locales and their
# facets as well, close to a hundred kilobytes more for a phone to load
# before the first frame. Their type names, which are kept in the binary
# even where its function names are not, show them.
# Usage: no_streams.sh WASM
set -euo pipefail
wasm=$1
[ -f "$wasm" ] || { echo "FAIL: no $wasm" >&2; exit 1; }
for class in ios_base locale basic_streambuf; do
  # Mangled as libc++ names them: the name's length, then the name.
  if grep -qaF "NSt3__2${#class}$class" "$wasm"; then
    echo "FAIL: $(basename "$wasm") holds std::$class, and so the streams and locales" >&2
    exit 1
  fi
done
echo "ok: $(basename "$wasm") holds no stream and no locale"
