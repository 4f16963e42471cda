#!/usr/bin/env bash
# The game needs a desktop to open its window on.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): run 'make run' from a desktop session, or without one as 'xvfb-run make run'." >&2
  exit 1
fi
