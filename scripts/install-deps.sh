#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Idempotent and quick when everything is present: apt is only asked
# when at least one package is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libxkbcommon-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-ipafont-mincho fonts-ipafont-gothic fonts-liberation2
  xvfb xauth xdotool x11-utils imagemagick libx11-dev zlib1g-dev valgrind desktop-file-utils time
  dpkg-dev file lintian appstream libxml2-utils man-db python3
  openbox sway grim wtype qt6-wayland
)
# Each name given adds a set: `install-deps.sh fuzz` the compiler that
# `make fuzz` needs; `windows` the cross compiler for the Windows build and
# wine to test it with, and xrandr to change its screen (`make windows`,
# `make test`);
# `web` what the browser build and its tests use: the compiler, the browser,
# fontTools for the web fonts, and node's packages; `release` the compilers
# of every download (`make release`); `reproducible` also diffoscope, which
# shows how two builds differ (`make check-reproducible`).
for set in "$@"; do
  case $set in
    fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    windows) packages+=(g++-mingw-w64-x86-64-posix wine wine64 x11-xserver-utils) ;;
    web)
      packages+=(emscripten chromium python3-fonttools)
      command -v npm >/dev/null || packages+=(npm)
      ;;
    release) packages+=(g++-mingw-w64-x86-64-posix emscripten python3-fonttools) ;;
    reproducible) packages+=(g++-mingw-w64-x86-64-posix emscripten python3-fonttools diffoscope-minimal) ;;
    *) echo "install-deps.sh: no set of packages named $set" >&2; exit 1 ;;
  esac
done

# node's packages, exactly as package-lock.json pins them, again only when
# the lock file changed since the last install. No package may fetch a
# browser: the tests use Debian's chromium.
install_node_packages() {
  cd "$(dirname "$0")/.."
  [ node_modules/.package-lock.json -nt package-lock.json ] && return
  echo "Installing node packages (npm ci)"
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
}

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
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=sudo
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
case " $* " in *" web "*) install_node_packages ;; esac
