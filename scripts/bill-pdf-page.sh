#!/usr/bin/env bash
# The first page of the full bill's PDF for a house with every room, as a PNG beside the app's
# screenshots, so the document can be looked at without a PDF viewer.
set -euo pipefail
build=$1
out=$2
mkdir -p "$out"
rooms=()
for row in $(seq 18 35); do
  rooms+=(--room "$row:$((3 + row % 4)).$((row % 10)):$((3 + row % 3)).$((row % 7))")
done
"$build/cli/korvane-estimate" "${rooms[@]}" boq --format pdf --output "$out/full-bill.pdf"
pdftoppm -png -r 110 -f 1 -l 1 -singlefile "$out/full-bill.pdf" "$out/full-bill-page1"
echo "First page of the full bill's PDF: $out/full-bill-page1.png"
