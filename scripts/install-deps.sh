#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Idempotent and quick when everything is present: apt is only asked
# when at least one package is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-ipafont-mincho fonts-ipafont-gothic fonts-liberation2
  xvfb xauth xdotool x11-utils imagemagick libx11-dev valgrind desktop-file-utils
  dpkg-dev file lintian appstream libxml2-utils man-db
)
# `install-deps.sh fuzz` also brings the compiler that `make fuzz` needs.
if [ "${1:-}" = fuzz ]; then packages+=(clang-14 libclang-rt-14-dev); fi

# Elsewhere the names differ: say what to look for and let the build go on.
if ! command -v dpkg-query >/dev/null; then
  echo "Not a Debian system: install the equivalents of these Debian packages yourself: ${packages[*]}" >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=sudo
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
