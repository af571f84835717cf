#!/usr/bin/env bash
# Instructions per keystroke of FullChain (or of another benchmark that types through
# keystroke(), such as FullChainCustomBook), counted by callgrind: steadier than wall time on a
# shared machine. Usage: bench/callgrind.sh BENCH_BINARY [BENCHMARK]
set -euo pipefail
bench=$1
name=${2:-FullChain}
if ! command -v valgrind >/dev/null; then
  echo "$name instructions: valgrind is not installed"
  exit 0
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --compress-strings=no --compress-pos=no --callgrind-out-file="$out" \
  "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.05 >/dev/null 2>&1
# Each call of keystroke() appears as "cfn=... keystroke", then "calls=N ...", then its cost.
awk -v name="$name" '/^cfn=.*keystroke\(/ { want = 2; next }
     want == 2 && /^calls=/ { split($1, c, "="); calls += c[2]; want = 1; next }
     want == 1 { instructions += $2; want = 0 }
     END { if (calls == 0) { print name " instructions: keystroke() not found"; exit 1 }
           printf "%s instructions per keystroke (callgrind): %.0f over %d calls\n", name, instructions / calls, calls }' "$out"
