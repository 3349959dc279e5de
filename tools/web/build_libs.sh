#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, SDL2_image with SVG, SDL2_mixer,
# SDL2_ttf over FreeType, libyaml) with emscripten from Debian's own source packages,
# into a cache outside the clone keyed by the library and compiler versions. A second
# run with the same versions only prints the prefix. Prints the prefix on stdout last.
#   LITTLE_METRO_WEB_CACHE  cache root (default /var/cache/little-metro-web)
#   JOBS                    parallel compile jobs per library (default 6)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache="${LITTLE_METRO_WEB_CACHE:-/var/cache/little-metro-web}"
jobs="${JOBS:-6}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Source package -> what it builds (in build order: SDL2 first, FreeType before SDL2_ttf).
packages=(libsdl2 freetype libyaml libsdl2-image libsdl2-mixer libsdl2-ttf)

ensure_deb_src() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then return; fi
  echo "build_libs: adding deb-src entries for Debian's source packages" >&2
  . /etc/os-release
  $sudo tee /etc/apt/sources.list.d/little-metro-src.sources >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: ${VERSION_CODENAME} ${VERSION_CODENAME}-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo apt-get update -qq
}

# The version apt-get source would fetch.
source_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

ensure_deb_src
emver="$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
[ -n "$emver" ] || { echo "build_libs: emcc not found or unreadable" >&2; exit 1; }
manifest="emscripten $emver"
for p in "${packages[@]}"; do manifest+=$'\n'"$p $(source_version "$p")"; done
manifest+=$'\n'"script $(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)"
key="$(printf '%s' "$manifest" | sha256sum | cut -c1-16)"
prefix="$cache/libs-$key"

if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

$sudo mkdir -p "$cache"
[ -w "$cache" ] || $sudo chown "$(id -u):$(id -g)" "$cache"
exec 9>"$cache/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
echo "build_libs: building the web libraries into $prefix" >&2
printf '%s\n' "$manifest" >&2

(cd "$work/src" && apt-get source -qq "${packages[@]}" >/dev/null 2>"$work/apt-source.log") || {
  cat "$work/apt-source.log" >&2
  exit 1
}
srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)

build() {  # name source-dir cmake-options...
  local name="$1" src="$2"
  shift 2
  local log="$work/$name.log"
  if ! { emcmake cmake -S "$src" -B "$work/build-$name" "${generator[@]}" "${common[@]}" "$@" &&
    cmake --build "$work/build-$name" -j "$jobs" && cmake --install "$work/build-$name"; } >"$log" 2>&1; then
    echo "build_libs: $name failed; the end of $log:" >&2
    tail -40 "$log" >&2
    return 1
  fi
  echo "build_libs: $name done" >&2
}

build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# Independent of each other once SDL2 is there.
build freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
pid_ft=$!
build libyaml "$(srcdir libyaml)" -DBUILD_TESTING=OFF &
pid_yaml=$!
# SVG through the bundled rasteriser, PNG and JPEG (pictures fetched at run time)
# through stb_image: no further libraries.
build sdl2-image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF &
pid_img=$!
# The game's sounds are WAV; everything that needs another library is off.
build sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON &
pid_mix=$!
wait $pid_ft
build sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF &
pid_ttf=$!
status=0
for p in $pid_yaml $pid_img $pid_mix $pid_ttf; do wait "$p" || status=1; done
[ $status -eq 0 ] || exit 1

printf '%s\n' "$manifest" >"$prefix/VERSIONS"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
