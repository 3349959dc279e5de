#!/usr/bin/env bash
# Installs what the build needs and is missing: Debian packages, then the npm
# packages (emoji art). Safe to run again; does nothing when all is there. Xvfb and
# Mesa give the window tests a display with OpenGL of their own.
# With the argument "web", what the web build and its browser test need too.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config libx11-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libsdl2-ttf-dev libyaml-dev libcurl4-openssl-dev libgtest-dev libbenchmark-dev sox festival
  festvox-us-slt-hts fonts-comic-neue xvfb xauth libgl1-mesa-dri libglx-mesa0 python3)
# A machine may carry its own Node.js (with npm inside); Debian's npm would clash with it.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
# "install_deps.sh web": also the web build (emscripten; dpkg-dev unpacks Debian's
# source packages), the icon and compression tools of the page, and the browser its
# test drives.
[ "${1:-}" = web ] && packages+=(emscripten dpkg-dev chromium librsvg2-bin brotli)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f tools/npm/node_modules/.installed ] || [ tools/npm/package.json -nt tools/npm/node_modules/.installed ]; then
  (cd tools/npm && npm ci --no-audit --no-fund --loglevel=error 2>/dev/null || npm install --no-audit --no-fund --loglevel=error)
  touch tools/npm/node_modules/.installed
fi
