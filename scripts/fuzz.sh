#!/usr/bin/env bash
# Fuzzes the save-file reader and the typed-number rule with libFuzzer (clang-14).
#   scripts/fuzz.sh short   a brief run of every target, as make test does
#   scripts/fuzz.sh long    minutes per target, as make fuzz does
# A crash or a sanitizer report fails the run and leaves the input in build-fuzz/crashes/.
# The runs are bounded by a count of inputs, so a slow machine takes longer but never fails for it.
set -euo pipefail
mode=${1:-short}
case "$mode" in
  short) runs=200000 maxlen=4096 ;;
  long) runs=20000000 maxlen=70000 ;;
  *) echo "usage: $0 short|long" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
compiler=${KORVANE_FUZZ_CXX:-clang++-14}
if ! command -v "$compiler" >/dev/null; then
  echo "fuzz: $compiler not found; run scripts/deps.sh" >&2
  exit 1
fi
# Two runs at once (make test runs tests in parallel) must not configure one folder together.
mkdir -p "$build"
exec 9>"$build/.lock"
flock 9
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVANE_BUILD_FUZZ=ON -DKORVANE_BUILD_APP=OFF -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_BENCH=OFF >/dev/null
targets=(fuzz_savetext fuzz_textnumber fuzz_saveroundtrip)
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}" >/dev/null
mkdir -p "$build/crashes"
for t in "${targets[@]}"; do
  name=${t#fuzz_}
  # The committed seeds stay as they are; what the fuzzer learns goes into the build folder.
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  echo "fuzz: $t ($mode, $runs inputs)"
  "$build/fuzz/$t" -runs="$runs" -max_len="$maxlen" -print_final_stats=0 \
    -artifact_prefix="$build/crashes/$name-" "$corpus" "${seeds[@]}" 2>"$build/$name.log" || {
    tail -n 40 "$build/$name.log" >&2
    echo "fuzz: $t failed; see $build/$name.log" >&2
    exit 1
  }
done
echo "fuzz: no crash, no sanitizer report"
