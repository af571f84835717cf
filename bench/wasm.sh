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
native=$("$build/bench/korvane-bench" --benchmark_filter='^FullChain$' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
  /usr/bin/python3 -c 'import json,sys; print([b["cpu_time"] for b in json.load(sys.stdin)["benchmarks"] if b["name"].endswith("_median")][0])')
# The module's totals for the lengths the loop types are held to the native command line's for the
# same house: the loop timed the very keystroke of FullChain.
figures=$(node "$(dirname "$0")/wasm/keystroke.mjs" "$wasm" "$build/cli/korvane-estimate")
/usr/bin/python3 - "$native" "$figures" <<'PY'
import json, sys
native = float(sys.argv[1]); f = json.loads(sys.argv[2]); totals = f["native"]
print(f"one keystroke's recalculation: native FullChain {native:.0f} ns")
print("  as the web app makes it (edit, then totalText, through korvane-engine.mjs); the engine alone beside it")
for where in ("node", "chromium"):
    v = f[where]
    if v is None:
        print(f"  {where}: not measured (no {where} here)")
        continue
    same = "" if v["totals"] == totals else f"; its totals {v['totals']} are not native's {totals}"
    print(f"  {where}: {v['ns']:.0f} ns, {v['ns'] / native:.2f}x native (budget 2x); engine alone {v['engine']:.0f} ns, "
          f"{v['engine'] / native:.2f}x{same}")
PY
