#!/usr/bin/env bash
# The page's icons: the icon art drawn at each size a home screen asks for.
#   usage: tools/web/make_icons.sh ICON.svg OUT_DIR SIZE...   (writes OUT_DIR/icon-SIZE.png)
set -euo pipefail
svg="$1" out="$2"
shift 2
for size in "$@"; do
  rsvg-convert -w "$size" -h "$size" "$svg" -o "$out/icon-$size.png.tmp"
  mv "$out/icon-$size.png.tmp" "$out/icon-$size.png"
done
