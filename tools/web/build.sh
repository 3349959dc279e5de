#!/usr/bin/env bash
# make web: the web libraries (cached, see build_libs.sh), then the page in BUILD_DIR
# (index.html, index.js, index.wasm, index.data).
#   usage: tools/web/build.sh [BUILD_DIR]     JOBS: parallel jobs (default 6)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-web}"
jobs="${JOBS:-6}"
# Debian's emscripten finds its JavaScript tools through Debian's Node.js modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

libs="$(JOBS="$jobs" "$root/tools/web/build_libs.sh" | tail -1)"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
# Configured once, and again when the libraries changed or a configure failed.
if ! { [ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ]; } ||
  ! grep -q "^METRO_WEB_LIBS:PATH=$libs\$" "$build/CMakeCache.txt"; then
  emcmake cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DMETRO_WEB_LIBS="$libs" >/dev/null
fi
cmake --build "$build" -j "$jobs"

size() { stat -c %s "$1"; }
gz() { gzip -9c "$1" | wc -c; }
total=0 packed=0
for f in index.html index.js index.wasm index.data; do
  total=$((total + $(size "$build/$f")))
  packed=$((packed + $(gz "$build/$f")))
done
echo "web: $build/index.html; $((total / 1024)) KiB, $((packed / 1024)) KiB compressed (gzip -9)"
