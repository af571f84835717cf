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
figures=$(node "$(dirname "$0")/wasm/keystroke.mjs" "$wasm/bench")
/usr/bin/python3 - "$native" "$figures" <<'PY'
import json, sys
native = float(sys.argv[1]); f = json.loads(sys.argv[2])
print(f"one keystroke's recalculation: native FullChain {native:.0f} ns")
for where in ("node", "chromium"):
    v = f[where]
    if v is None:
        print(f"  {where}: not measured (no {where} here)")
    else:
        print(f"  {where}: {v:.0f} ns, {v / native:.2f}x native (budget 2x)")
PY
