#!/usr/bin/env bash
# Installs what building, running and testing Orvanta need on Debian 12.
# Only missing packages are installed; sudo is used when not root.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth openbox x11-utils xdotool wmctrl imagemagick poppler-utils libxml2-utils
  desktop-file-utils appstream
  dpkg-dev lintian
  dbus dbus-x11 at-spi2-core python3-pyatspi
  clang libclang-rt-14-dev llvm
  python3
)

# `setup.sh web` adds what the web edition needs: Emscripten (with the
# JavaScript parser its optimiser runs on), Node.js and npm for the browser
# tests, and Chromium to run them in.
# A Node.js that came from elsewhere (with its own npm) is used as it is:
# Debian's npm cannot be installed beside it.
if [ "${1:-}" = web ]; then
  packages+=(emscripten binaryen node-acorn chromium)
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
