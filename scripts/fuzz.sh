#!/usr/bin/env bash
# Fuzzes the save-file reader, the typed-number rule and the price book reader with libFuzzer, with the fuzz targets
# that the build made (in BUILD/fuzz/clang when the build's compiler is not clang).
#   scripts/fuzz.sh short [BUILD]   a brief run of every target, as make test does
#   scripts/fuzz.sh long [BUILD]    minutes per target, as make fuzz does
# A crash or a sanitizer report fails the run and leaves the input in BUILD/fuzz/crashes/.
# The runs are bounded by a count of inputs, so a slow machine takes longer but never fails for it.
set -euo pipefail
mode=${1:-short}
case "$mode" in
  short) runs=200000 maxlen=4096 ;;
  long) runs=20000000 maxlen=70000 ;;
  *) echo "usage: $0 short|long [BUILD]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$root/build}" && pwd)
work="$build/fuzz"
bin="$work/clang/fuzz"
[ -x "$bin/fuzz_savetext" ] || bin="$work"
targets=(fuzz_savetext fuzz_textnumber fuzz_saveroundtrip fuzz_pricebook)
for t in "${targets[@]}"; do
  if [ ! -x "$bin/$t" ]; then
    echo "fuzz: no $t in $build; build with clang++-14 installed (scripts/deps.sh installs it)" >&2
    exit 1
  fi
done
mkdir -p "$work/crashes"
for t in "${targets[@]}"; do
  name=${t#fuzz_}
  # The committed seeds stay as they are; what the fuzzer learns goes into the build folder.
  corpus="$work/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  echo "fuzz: $t ($mode, $runs inputs)"
  "$bin/$t" -runs="$runs" -max_len="$maxlen" -print_final_stats=0 \
    -artifact_prefix="$work/crashes/$name-" "$corpus" "${seeds[@]}" 2>"$work/$name.log" || {
    tail -n 40 "$work/$name.log" >&2
    echo "fuzz: $t failed; see $work/$name.log" >&2
    exit 1
  }
done
echo "fuzz: no crash, no sanitizer report"
# The number-text layer against the standard library: ten million values at length.
if [ "$mode" = long ]; then
  "$build/tests/numbers/korvane-numberformat-check" 10000000
fi
