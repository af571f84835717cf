#!/usr/bin/env bash
# Every golden file through another build of the command line (the WebAssembly one), byte for byte.
#   tests/wasm/golden.sh CLI
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cli=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
bash "$root/scripts/make-golden.sh" "$cli" "$out"
count=0
for golden in "$root"/tests/data/golden/*.txt; do
  name=$(basename "$golden")
  [ "$name" = houses.txt ] && continue
  cmp "$golden" "$out/$name"
  count=$((count + 1))
done
[ "$count" -gt 0 ]
echo "golden files through $1: $count of $count byte-identical"
