#!/usr/bin/env bash
# The browser module's figures beside the native engine, in one run: the .wasm gzipped (budget
# 120 KiB), and one keystroke's recalculation in node and in headless Chromium against native
# FullChain (budget 2x).   bench/wasm.sh BUILD
set -euo pipefail
build=$1
wasm=$build/wasm
if [ ! -f "$wasm/korvane-engine.wasm" ]; then
  echo "wasm: no WebAssembly build in $wasm (needs emscripten; scripts/deps.sh installs it)"
  exit 0
fi
size=$(gzip -9c "$wasm/korvane-engine.wasm" | wc -c)
awk -v s="$size" 'BEGIN { printf "browser module: korvane-engine.wasm %.1f KiB gzipped (budget 120 KiB)\n", s / 1024 }'
# The machine is shared: native and the module are timed in turn, round after round, all on the
# same two CPUs (KORVANE_BENCH_CPUS, the last two unless told: a browser's processes would wait on
# each other on one), so that a busy moment or a slower core falls on both. Native is timed before
# and after the module in each round, and each round's ratio is the module's time over the mean of
# the two. Both sides are wall time, as a browser can only give. Each figure is the median of its
# rounds, each ratio the median of the rounds' own ratios, with their range beside it.
rounds=${KORVANE_BENCH_ROUNDS:-5}
cpus=${KORVANE_BENCH_CPUS:-$(($(nproc) - 2))-$(($(nproc) - 1))}
pin=()
if command -v taskset >/dev/null && [ "$(nproc)" -ge 2 ]; then
  pin=(taskset -c "$cpus")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
native() {
  "${pin[@]}" "$build/bench/korvane-bench" --benchmark_filter='^FullChain$' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
    /usr/bin/python3 -c 'import json,sys; print([b["real_time"] for b in json.load(sys.stdin)["benchmarks"] if b["name"].endswith("_median")][0])'
}
for i in $(seq "$rounds"); do
  before=$(native)
  # The module's totals for the lengths the loop types are held to the native command line's for
  # the same house: the loop timed the very keystroke of FullChain.
  "${pin[@]}" node "$(dirname "$0")/wasm/keystroke.mjs" "$wasm" "$build/cli/korvane-estimate" >>"$work/figures"
  after=$(native)
  echo "$before $after" | awk '{ print ($1 + $2) / 2 }' >>"$work/native"
done
/usr/bin/python3 - "$work/native" "$work/figures" "$rounds" "${pin[2]:-}" <<'PY'
import json, statistics, sys
natives = [float(l) for l in open(sys.argv[1]) if l.strip()]
rounds = [json.loads(l) for l in open(sys.argv[2]) if l.strip()]
native = statistics.median(natives)
pinned = f", all on CPUs {sys.argv[4]}" if sys.argv[4] else ""
print(f"one keystroke's recalculation: native FullChain {native:.0f} ns (median of {sys.argv[3]} rounds in turn with the module's{pinned}; "
      f"rounds {min(natives):.0f}-{max(natives):.0f} ns)")
print("  as the web app makes it (edit, then totalText, through korvane-engine.mjs); the engine alone beside it")
for where in ("node", "chromium"):
    runs = [(n, f[where]) for n, f in zip(natives, rounds) if f[where] is not None]
    if not runs:
        print(f"  {where}: not measured (no {where} here)")
        continue
    ratios = sorted(v["ns"] / n for n, v in runs)
    ns = statistics.median(v["ns"] for _, v in runs)
    engine = statistics.median(v["engine"] for _, v in runs)
    wrong = [v["totals"] for _, f in zip(natives, rounds) for v in [f[where]] if v and v["totals"] != f["native"]]
    same = "" if not wrong else f"; its totals {wrong[0]} are not native's {rounds[0]['native']}"
    print(f"  {where}: {ns:.0f} ns, {statistics.median(ratios):.2f}x native (budget 2x; rounds {ratios[0]:.2f}-{ratios[-1]:.2f}x); "
          f"engine alone {engine:.0f} ns, {statistics.median(v['engine'] / n for n, v in runs):.2f}x{same}")
PY
# The same keystroke in instructions, which a loaded machine does not change.
bash "$(dirname "$0")/wasm-callgrind.sh" "$build"
