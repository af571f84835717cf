#!/usr/bin/env bash
# Writes the command line's outputs for the houses of tests/data/golden/houses.txt: run it only
# when an output is meant to change, and read the diff before committing it.
#   scripts/make-golden.sh [CLI] [DIR]   DIR (default the golden folder) receives the outputs; the
#                                        tests write another CLI's outputs elsewhere and compare.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/cli/korvane-estimate}
dir=tests/data/golden
out=${2:-$dir}
commands=(costs "bill --second 0" "bill --second 12" "bill --second 24" "bill --second 36" "bill --second 48" enquiry save total cells takeoff)
grep -v '^#' "$dir/houses.txt" | while read -r name options; do
  options=${options//\{golden\}/$dir}
  for command in "${commands[@]}"; do
    file="$out/$name.${command// /}.txt"
    eval "\"$cli\" $options --web-address https://www.korvane.example $command" > "$file" || { echo "failed: $name $command"; exit 1; }
  done
done
