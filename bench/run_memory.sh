#!/usr/bin/env bash
# Peak memory of the whole autoplay in a 1200x800 window on a fresh Xvfb (the GL
# driver's share included): the process's maximum resident set, REPS times; then the
# medians. The peer engine's sprite workload at 1000 sprites is measured the same way
# as an anchor.
#
#   bench/run_memory.sh                          # REPS=2, the build in build/
#   BEFORE=/tmp/old/little_metro bench/run_memory.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
GAME="${GAME:-$ROOT/build/little_metro}"
BEFORE="${BEFORE:-}"
PEER="${PEER:-/work/shared/peers/love-bunnymark}"
REPS="${REPS:-2}"
OUT="$(mktemp -d /tmp/memory.XXXXXX)"
peak() {  # command... ; prints the peak RSS in MB of the last process xvfb-run starts
  /usr/bin/time -f "%M" -o "$OUT/rss" xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/time -f "%M" -o "$OUT/inner" "$@" \
    >/dev/null 2>"$OUT/err" || { echo "run failed: $*" >&2; tail -n 5 "$OUT/err" >&2; exit 1; }
  python3 -c "print('%.1f' % (int(open('$OUT/inner').read().split()[-1]) / 1024))"
}
echo "# reps=$REPS"
for rep in $(seq 1 "$REPS"); do
  # A failed run ends the script (its subshell's exit would not).
  if [ -d "$PEER" ]; then v="$(peak love "$PEER" n=1000 frames=300)" || exit 1; echo "peer $v" | tee -a "$OUT/lines"; fi
  if [ -n "$BEFORE" ]; then
    v="$(peak "$BEFORE" --autoplay --prefs "$OUT/prefs-before-$rep")" || exit 1
    echo "before $v" | tee -a "$OUT/lines"
  fi
  v="$(peak "$GAME" --autoplay --prefs "$OUT/prefs-$rep")" || exit 1
  echo "engine $v" | tee -a "$OUT/lines"
done
python3 - "$OUT/lines" <<'PY'
import statistics, sys
runs = {}
for ln in open(sys.argv[1]):
    who, v = ln.split()
    runs.setdefault(who, []).append(float(v))
print("# peak RSS in MB, median [min..max]; goal: the autoplay under 150 MB")
for who in ("peer", "before", "engine"):
    if who in runs:
        v = runs[who]
        print("%-7s peak_mb=%.1f [%.1f..%.1f]" % (who, statistics.median(v), min(v), max(v)))
PY
rm -rf "$OUT"
