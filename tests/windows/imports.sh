#!/usr/bin/env bash
# The exe is statically linked: every DLL it imports is part of Windows.
set -euo pipefail
exe=$1
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort)
windows_own=" gdi32.dll kernel32.dll msvcrt.dll ole32.dll user32.dll winmm.dll shell32.dll advapi32.dll "
for dll in $dlls; do
  [[ "$windows_own" == *" $dll "* ]] || { echo "FAIL: the exe needs $dll, which Windows does not have"; exit 1; }
done
echo "ok: imports only" $dlls
