#!/usr/bin/env bash
# The exe's header holds no link time (zero, which objdump shows as 1970),
# so that linking the same objects again gives the same exe.
# Usage: no_link_time.sh OBJDUMP EXE
set -euo pipefail
stamp=$("$1" -p "$2" | sed -n 's/^Time\/Date[[:space:]]*//p')
case $stamp in
  *1970*) echo "ok: $(basename "$2") has no link time ($stamp)" ;;
  *) echo "FAIL: $(basename "$2") was stamped $stamp when it was linked" >&2; exit 1 ;;
esac
