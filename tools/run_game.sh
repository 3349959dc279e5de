#!/usr/bin/env bash
# Runs the game: in a window when there is a display, else headless playing itself
# through every built station (a quick check that the build works).
set -euo pipefail
binary="${1:?usage: tools/run_game.sh BINARY [options...]}"
shift
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$binary" "$@"
fi
echo "run_game: no display; the game plays itself headless (--autoplay, on a store of its own)"
exec "$binary" --headless --autoplay "$@"
