#!/usr/bin/env bash
# The command line's `total` beside a trivial C++ program built here in the same run (goal: at
# most 2x): the median wall time of interleaved runs, and the instructions callgrind counts for a
# whole run of each, start-up and dynamic loading included.   bench/cli.sh BUILD
set -euo pipefail
build=$1
cli=$build/cli/korvane-estimate
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -O2 -o "$work/trivial" "$(dirname "$0")/trivial.cpp"
runs=41
/usr/bin/python3 - "$cli" "$work/trivial" "$runs" <<'PY'
import subprocess, sys, time
cli, trivial, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
commands = {"CLI total": [cli, "--room", "main bedroom:4:3.5", "total"], "trivial C++ program": [trivial]}
times = {k: [] for k in commands}
for _ in range(runs):  # interleaved, so a busy moment of the machine falls on both
    for k, c in commands.items():
        t = time.perf_counter()
        subprocess.run(c, stdout=subprocess.DEVNULL, check=True)
        times[k].append((time.perf_counter() - t) * 1000)
med = {k: sorted(v)[len(v) // 2] for k, v in times.items()}
print(f"CLI total: {med['CLI total']:.2f} ms, trivial C++ program {med['trivial C++ program']:.2f} ms, "
      f"{med['CLI total'] / med['trivial C++ program']:.2f}x (goal 2x; median of {runs} interleaved runs)")
PY
if command -v valgrind >/dev/null; then
  count() { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | awk '/Collected :/ { print $NF }'; }
  a=$(count "$cli" --room 'main bedroom:4:3.5' total)
  b=$(count "$work/trivial")
  awk -v a="$a" -v b="$b" 'BEGIN { printf "CLI total instructions (callgrind): %.2f M, trivial C++ program %.2f M, %.2fx (goal 2x)\n", a / 1e6, b / 1e6, a / b }'
fi
