#!/usr/bin/env bash
# Build-time assets: emoji art from npm, the SVG check over our art, and the
# generated sounds. Each step is skipped when its inputs have not changed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
npm_dir="$root/tools/npm"
stamp="$npm_dir/node_modules/.installed"

if [ ! -f "$stamp" ] || [ "$npm_dir/package-lock.json" -nt "$stamp" ] || [ "$npm_dir/package.json" -nt "$stamp" ]; then
  echo "prepare_assets: installing npm packages"
  if [ -f "$npm_dir/package-lock.json" ]; then
    (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error)
  else
    (cd "$npm_dir" && npm install --no-audit --no-fund --loglevel=error)
  fi
  touch "$stamp"
fi

if [ -d "$root/assets/art" ]; then
  if ! python3 "$root/tools/check_svg.py" "$root/assets/art"; then
    echo "prepare_assets: fix the SVG problems above" >&2
    exit 1
  fi
fi

"$root/tools/gen_sounds.sh"
