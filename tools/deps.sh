#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those missing.
# With --web also what the browser build and its tests need (the emscripten
# compiler, a headless chromium, npm for the page driver).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  nlohmann-json3-dev libsqlite3-dev
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
  clang libclang-rt-14-dev python3 python3-matplotlib
  libgl1-mesa-dri libglx-mesa0
)
if [ "${1:-}" = --web ]; then
  # A node that ships its own npm (nodesource) stands in for Debian's npm.
  PACKAGES+=(emscripten node-acorn binaryen chromium-headless-shell)
  command -v npm > /dev/null || PACKAGES+=(npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
