#!/usr/bin/env bash
# The sprite workload through the engine (bench_bunnymark) and through the peer engine,
# interleaved in one session, each run a fresh process on a fresh Xvfb; then the
# medians and engine / peer ratios of mean frame time (below 1: the engine is faster).
#
#   bench/run_bunnymark.sh                 # REPS=3, NS="100 300 1000 5000", both backends
#   REPS=5 NS=300 BACKENDS=window BEFORE=/tmp/old/bench_bunnymark bench/run_bunnymark.sh
#
# BEFORE, when set, is an older build of bench_bunnymark run in the same rounds.
#
# PEER is the peer's workload folder (its README gives the rules both follow).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PEER="${PEER:-$ROOT/../../shared/peers/love-bunnymark}"
[ -d "$PEER" ] || PEER=/work/shared/peers/love-bunnymark
ENGINE="${ENGINE:-$ROOT/build/bench_bunnymark}"
BEFORE="${BEFORE:-}"
REPS="${REPS:-3}"
NS="${NS:-100 300 1000 5000}"
BACKENDS="${BACKENDS:-window software}"
FRAMES="${FRAMES:-300}"
WARMUP="${WARMUP:-60}"
OUT="$(mktemp -d /tmp/bunnymark.XXXXXX)"
XVFB=(xvfb-run -a -s "-screen 0 1280x1024x24")
for tool in love xvfb-run python3 "$ENGINE"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
echo "# engine=$ENGINE peer=$PEER reps=$REPS frames=$FRAMES warmup=$WARMUP nproc=$(nproc)"

for rep in $(seq 1 "$REPS"); do
  for n in $NS; do
    want="$(python3 "$PEER/ref_sim.py" "$n" $((WARMUP + FRAMES)))"
    "${XVFB[@]}" love "$PEER" mode=draw "n=$n" "frames=$FRAMES" "warmup=$WARMUP" 2>"$OUT/err" | tee -a "$OUT/lines"
    for b in $BACKENDS; do
      for exe in $BEFORE "$ENGINE"; do
        tag=""; [ "$exe" = "$ENGINE" ] || tag="before-"
        "${XVFB[@]}" "$exe" "sprite=$PEER/sprite.png" "backend=$b" "n=$n" "frames=$FRAMES" "warmup=$WARMUP" \
          2>"$OUT/err" | sed "s/^engine backend=/engine backend=$tag/" | tee -a "$OUT/lines"
        got="$(sed -n 's/^# \(state after .*\)$/\1/p' "$OUT/err")"
        [ "$got" = "$want" ] || { echo "state differs from the reference: '$got' vs '$want'" >&2; exit 1; }
      done
    done
  done
done

python3 - "$OUT/lines" <<'EOF'
import re, statistics, sys
runs = {}
for ln in open(sys.argv[1]):
    m = re.match(r"(love mode|engine backend)=([\w-]+) n=(\d+) mean_ms=([\d.]+)", ln)
    if m:
        who = "peer" if m[1].startswith("love") else m[2]
        runs.setdefault((int(m[3]), who), []).append(float(m[4]))
print("# median mean_ms [min..max]; ratio = engine / peer (goal: window <= 0.67, software <= 3)")
for n in sorted({k[0] for k in runs}):
    peer = statistics.median(runs[(n, "peer")])
    row = "n=%-5d peer=%.2f [%.2f..%.2f]" % (n, peer, min(runs[(n, "peer")]), max(runs[(n, "peer")]))
    for who in ("before-window", "window", "before-software", "software"):
        if (n, who) in runs:
            v = runs[(n, who)]
            row += "  %s=%.2f [%.2f..%.2f] ratio=%.2f" % (who, statistics.median(v), min(v), max(v), statistics.median(v) / peer)
    print(row)
EOF
rm -rf "$OUT"
