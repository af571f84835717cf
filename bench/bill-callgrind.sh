#!/usr/bin/env bash
# Instructions per full bill in each format, counted by callgrind for a house with every room:
# the document, the CSV text, and the XLSX and PDF files. Usage: bench/bill-callgrind.sh BENCH
set -euo pipefail
command -v valgrind >/dev/null || { echo "Full bill instructions: valgrind is not installed"; exit 0; }
out=$(mktemp) && trap 'rm -f "$out"' EXIT
QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out" "$1" \
  --benchmark_filter='BillDocumentOnly|BillCsvText|BillXlsxFile|BillPdfFile' --benchmark_min_time=0.001 \
  --benchmark_repetitions=3 >/dev/null 2>&1
# Inclusive cost of each writer where the benchmark calls it: "N (p%)  => file:function (Kx)".
callgrind_annotate --inclusive=yes "$out" 2>/dev/null | awk '
  /=> .*korvane::(buildBillDocument|billCsv|writeBillXlsx|writeBillPdf)[^(]*\(korvane::Bill[A-Za-z]* const&(, std::__cxx11|\))/ {
    gsub(",", "", $1); match($0, /korvane::[A-Za-z]+/); name = substr($0, RSTART + 9, RLENGTH - 9)
    match($0, /\(([0-9]+)x\)$/); calls = substr($0, RSTART + 1, RLENGTH - 3)
    if (!(name in seen)) { seen[name] = 1; printf "%-18s %12.0f instructions per call over %d calls (callgrind)\n", name, $1 / calls, calls }
  }'
