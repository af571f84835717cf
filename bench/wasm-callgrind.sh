#!/usr/bin/env bash
# One keystroke's instructions, counted by callgrind, native and as WebAssembly under node side by
# side: the figure that holds on a loaded machine, where the times of bench/wasm.sh swing.
# The module's keystroke is the web app's (edit, then totalText, through korvane-engine.mjs); the
# engine's alone is the bench module's, the very keystroke of native FullChain; what lies between
# them is the crossing from JavaScript into the module and back.
#   bench/wasm-callgrind.sh BUILD
set -euo pipefail
build=$1
wasm=$build/wasm
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v valgrind >/dev/null || [ ! -f "$wasm/korvane-engine.wasm" ]; then
  echo "keystroke instructions, native and wasm: not counted (needs valgrind and the WebAssembly build)"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=20000 rounds=4
# Instructions per keystroke of one side under node: the median of its rounds. Liftoff, V8's
# first WebAssembly compiler, is off: a keystroke runs the optimised code in any real use, but
# under callgrind's slowness V8 would not move to it within the run. The JavaScript is optimised
# as it runs rather than beside it, so that each run counts the same code.
perKeystroke() {
  valgrind --tool=callgrind --dump-before=getrusage --callgrind-out-file="$work/$1" \
    node --no-liftoff --no-concurrent-recompilation "$here/wasm/callgrind.mjs" "$wasm" "$1" "$count" "$rounds" \
    >/dev/null 2>&1
  # Dump k is $1.k: $1.1 ends at the first mark, $1.(r + 1) at the end of round r.
  /usr/bin/python3 - "$work/$1" "$count" "$rounds" <<'PY'
import statistics, sys
out, count, rounds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def summary(k):
    try:
        return next(int(l.split()[1]) for l in open(f"{out}.{k}") if l.startswith("summary:"))
    except (OSError, StopIteration):
        sys.exit(f"callgrind: round {k - 1} of {rounds} was not dumped")
print(round(statistics.median(summary(k) / count for k in range(2, rounds + 2))))
PY
}
native=$(bash "$here/callgrind.sh" "$build/bench/korvane-bench" | sed -n 's/.*(callgrind): \([0-9]*\) over.*/\1/p')
module=$(perKeystroke module)
engine=$(perKeystroke engine)
awk -v n="$native" -v m="$module" -v e="$engine" 'BEGIN {
  printf "one keystroke in instructions (callgrind): native FullChain %d; in node %d (%.2fx native), of which the engine %d (%.2fx) and the crossing from JavaScript %d\n",
         n, m, m / n, e, e / n, m - e }'
