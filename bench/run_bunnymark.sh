#!/usr/bin/env bash
# The sprite workload through the engine (bench_bunnymark), through the peer engine and
# through the floor (bench_floor: one streamed buffer and one draw a frame on SDL2 and
# OpenGL 3.3, the least the hardware path allows), interleaved in one session, each run
# a fresh process on a fresh Xvfb; then the medians and the ratios engine / floor and
# engine / peer of mean frame time (below 1: the engine is faster). "window-all" is the
# window backend with covered sprites drawn too, as the floor and the peer draw them.
#
#   bench/run_bunnymark.sh                 # REPS=3, NS="100 300 1000 5000", every backend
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
FLOOR="${FLOOR:-$(dirname "$ENGINE")/bench_floor}"
BEFORE="${BEFORE:-}"
REPS="${REPS:-3}"
NS="${NS:-100 300 1000 5000}"
BACKENDS="${BACKENDS:-window window-all software}"
FRAMES="${FRAMES:-300}"
WARMUP="${WARMUP:-60}"
OUT="$(mktemp -d /tmp/bunnymark.XXXXXX)"
XVFB=(xvfb-run -a -s "-screen 0 1280x1024x24")
for tool in love xvfb-run python3 "$ENGINE" "$FLOOR"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 2; }
done
echo "# engine=$ENGINE floor=$FLOOR peer=$PEER reps=$REPS frames=$FRAMES warmup=$WARMUP nproc=$(nproc) load=$(cut -d' ' -f1 /proc/loadavg)"

for rep in $(seq 1 "$REPS"); do
  for n in $NS; do
    want="$(python3 "$PEER/ref_sim.py" "$n" $((WARMUP + FRAMES)))"
    "${XVFB[@]}" love "$PEER" mode=draw "n=$n" "frames=$FRAMES" "warmup=$WARMUP" 2>"$OUT/err" | tee -a "$OUT/lines"
    "${XVFB[@]}" "$FLOOR" "sprite=$PEER/sprite.png" "n=$n" "frames=$FRAMES" "warmup=$WARMUP" 2>"$OUT/err" |
      tee -a "$OUT/lines"
    got="$(sed -n 's/^# \(state after .*\)$/\1/p' "$OUT/err")"
    [ "$got" = "$want" ] || { echo "floor: state differs from the reference: '$got' vs '$want'" >&2; exit 1; }
    for b in $BACKENDS; do
      hide=on; backend="$b"
      [ "$b" = window-all ] && hide=off backend=window
      for exe in $BEFORE "$ENGINE"; do
        tag=""; [ "$exe" = "$ENGINE" ] || tag="before-"
        "${XVFB[@]}" "$exe" "sprite=$PEER/sprite.png" "backend=$backend" "hide=$hide" "n=$n" "frames=$FRAMES" \
          "warmup=$WARMUP" 2>"$OUT/err" | sed "s/^engine backend=/engine backend=$tag/" | tee -a "$OUT/lines"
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
    m = re.match(r"(love mode|floor|engine backend)=?([\w-]*) n=(\d+) mean_ms=([\d.]+)", ln)
    if m:
        who = {"love mode": "peer", "floor": "floor"}.get(m[1], m[2])
        runs.setdefault((int(m[3]), who), []).append(float(m[4]))
    h = re.match(r"engine backend=([\w-]+) n=(\d+) .* hidden=([\d.]+)", ln)
    if h:
        runs.setdefault((int(h[2]), h[1] + "-hidden"), []).append(float(h[3]))
print("# median mean_ms [min..max]; /floor and /peer: engine over them "
      "(goals: window <= floor * 1.05 and < peer; software <= peer * 2)")
for n in sorted({k[0] for k in runs}):
    peer, floor = statistics.median(runs[(n, "peer")]), statistics.median(runs[(n, "floor")])
    print("n=%-5d peer=%.2f [%.2f..%.2f]  floor=%.2f [%.2f..%.2f]" % (
        n, peer, min(runs[(n, "peer")]), max(runs[(n, "peer")]), floor, min(runs[(n, "floor")]), max(runs[(n, "floor")])))
    for who in ("before-window", "window", "before-window-all", "window-all", "before-software", "software"):
        if (n, who) in runs:
            v = runs[(n, who)]
            hidden = runs.get((n, who + "-hidden"))
            print("        %-17s=%.2f [%.2f..%.2f] /floor=%.2f /peer=%.2f%s" % (
                who, statistics.median(v), min(v), max(v), statistics.median(v) / floor, statistics.median(v) / peer,
                "  hidden=%.0f" % statistics.median(hidden) if hidden and who.endswith("window") else ""))
EOF
rm -rf "$OUT"
