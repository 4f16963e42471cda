#!/usr/bin/env bash
# Packs the .deb of a configured package build with CPack. CPack gives the
# package's folders, and the members of the .deb itself, the modes its
# staging files were made with, so it runs under umask 022, as
# dpkg-buildpackage does: the same build packs to the same bytes whatever
# the caller's umask.
# Usage: pack_deb.sh BUILD_FOLDER OUTPUT_FOLDER
set -euo pipefail
umask 022
exec cpack --config "$1/CPackConfig.cmake" -B "$2"
