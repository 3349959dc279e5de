#!/usr/bin/env bash
# What a screen left alone costs: the game in a 1200x800 window on a fresh Xvfb, started
# at a scene, left SETTLE seconds, then its CPU time (every thread, the GL driver's
# too) over SECONDS seconds, as cores. Beside it the peer engine drawing one sprite
# capped at 60 frames a second (bench/peer_idle), the same way; then ratios.
#
#   bench/run_idle.sh                     # REPS=3, SCENES="1 2 3 4", the build in build/
#   BEFORE=/tmp/old/little_metro REPS=1 SCENES=2 bench/run_idle.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GAME="${GAME:-$ROOT/build/little_metro}"
BEFORE="${BEFORE:-}"
REPS="${REPS:-3}"
SCENES="${SCENES:-1 2 3 4}"
SETTLE="${SETTLE:-4}"
SECONDS_MEASURED="${SECONDS:-6}"
OUT="$(mktemp -d /tmp/idle.XXXXXX)"
TICK="$(getconf CLK_TCK)"

# Cores the program uses over the measured window: `measure NAME PROGRAM ARGS...`.
measure() {
  local name="$1"; shift
  local pidfile="$OUT/$name.pid" cpu0 cpu1 pid
  rm -f "$pidfile"
  xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'echo $$ > "$0"; exec "$@"' "$pidfile" "$@" >/dev/null 2>&1 &
  local wrapper=$!
  sleep "$SETTLE"
  pid="$(cat "$pidfile")"
  cpu0="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
  sleep "$SECONDS_MEASURED"
  cpu1="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
  kill "$pid" 2>/dev/null || true
  wait "$wrapper" 2>/dev/null || true
  python3 -c "print('%.3f' % (($cpu1 - $cpu0) / $TICK / $SECONDS_MEASURED))"
}

echo "# settle=${SETTLE}s measured=${SECONDS_MEASURED}s reps=$REPS nproc=$(nproc)"
for rep in $(seq 1 "$REPS"); do
  echo "peer $(measure peer love "$ROOT/bench/peer_idle")" | tee -a "$OUT/lines"
  for s in $SCENES; do
    [ -z "$BEFORE" ] || echo "before scene=$s $(measure before "$BEFORE" --scene "$s" --prefs "$OUT")" | tee -a "$OUT/lines"
    echo "engine scene=$s $(measure engine "$GAME" --scene "$s" --prefs "$OUT")" | tee -a "$OUT/lines"
  done
done
python3 - "$OUT/lines" <<'EOF'
import statistics, sys
runs = {}
for ln in open(sys.argv[1]):
    *who, v = ln.split()
    runs.setdefault(" ".join(who), []).append(float(v))
peer = statistics.median(runs.pop("peer"))
print("# median cores [min..max]; goal: at most 0.6 cores; peer (one sprite at 60 fps) = %.2f" % peer)
for who, v in sorted(runs.items(), key=lambda kv: (kv[0].split()[-1], kv[0])):
    print("%-16s cores=%.2f [%.2f..%.2f] ratio=%.2f" % (who, statistics.median(v), min(v), max(v), statistics.median(v) / peer))
EOF
rm -rf "$OUT"
