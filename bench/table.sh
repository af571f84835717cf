#!/usr/bin/env bash
# The app's own costs beside their floors, measured in one run: each row gives the figure, the
# floor and the ratio. Wall times are medians of runs of the app and its floor in turn; where a
# shared machine makes them noisy, callgrind's instruction counts for both sides follow.
# Usage: bench/table.sh BUILD_DIR
set -uo pipefail
build=${1:-build}
bench=$build/bench
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
runs=${KORVANE_BENCH_RUNS:-7}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print v[int((NR + 1) / 2)] }'; }
# field NAME FILE: the number after "NAME:" (or NAME) on its first line in FILE.
field() { awk -v k="$1" 'index($0, k) { s = substr($0, index($0, k) + length(k)); sub(/^[: ]+/, "", s); split(s, w, " "); print w[1]; exit }' "$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 == 0) print "—"; else printf "%.2f×", a / b }'; }
row() { printf '| %-34s | %-30s | %-30s | %-8s |\n' "$1" "$2" "$3" "$4"; }
instructions() {  # PROGRAM ARGS...: instructions to its end, counted by callgrind
  command -v valgrind >/dev/null || { echo "nan"; return; }
  valgrind --tool=callgrind --callgrind-out-file="$tmp/cg" "$@" 2>&1 >/dev/null | awk '/I[ ]+refs:/ { gsub(",", "", $NF); print $NF }'
}
mega() { awk -v n="$1" 'BEGIN { if (n == "nan") print "—"; else printf (n < 1e7 ? "%.1f M" : "%.0f M"), n / 1e6 }'; }

if [ ! -x "$bench/korvane-app-bench" ] || [ ! -x "$bench/korvane-hello-bench" ]; then
  echo "bench/table.sh: the app's benchmarks are not built (is the app part of the build?)"
  exit 0
fi

# Start-up and RSS: the app and hello in turn, each stopping at its first frame.
for i in $(seq "$runs"); do
  "$bench/korvane-hello-bench" --startup >"$tmp/hello" 2>/dev/null
  "$bench/korvane-app-bench" --startup >"$tmp/app" 2>/dev/null
  field "start-up to first frame" "$tmp/hello" >>"$tmp/hello.start"
  field "start-up to first frame" "$tmp/app" >>"$tmp/app.start"
  field "resident memory after start-up" "$tmp/hello" >>"$tmp/hello.rss"
  field "resident memory after start-up" "$tmp/app" >>"$tmp/app.rss"
done
helloStart=$(median <"$tmp/hello.start"); appStart=$(median <"$tmp/app.start")
helloRss=$(median <"$tmp/hello.rss"); appRss=$(median <"$tmp/app.rss")
helloStartIr=$(instructions "$bench/korvane-hello-bench" --startup)
appStartIr=$(instructions "$bench/korvane-app-bench" --startup)

# Instructions per keystroke in the delivery of its key events (what a key does before its event
# returns; work posted for later in the turn, such as the plan's redraw, is the frame's): two
# runs of each program that differ only in the number of keystrokes, so the start-up and the
# set-up cancel out.
keyInstructions() {  # PROGRAM: instructions per keystroke, by callgrind
  command -v valgrind >/dev/null || { echo "nan"; return; }
  local few many
  few=$(valgrind --tool=callgrind --toggle-collect='qt_handleKeyEvent*' --callgrind-out-file="$tmp/cg" "$1" 40 2>&1 >/dev/null |
    awk '/I[ ]+refs:/ { gsub(",", "", $NF); print $NF }')
  many=$(valgrind --tool=callgrind --toggle-collect='qt_handleKeyEvent*' --callgrind-out-file="$tmp/cg" "$1" 140 2>&1 >/dev/null |
    awk '/I[ ]+refs:/ { gsub(",", "", $NF); print $NF }')
  awk -v a="$few" -v b="$many" 'BEGIN { if (a == "" || b == "") print "nan"; else printf "%.0f", (b - a) / 100 }'
}
kilo() { awk -v n="$1" 'BEGIN { if (n == "nan") print "—"; else printf "%.0f k", n / 1e3 }'; }
helloKeyIr=$(keyInstructions "$bench/korvane-hello-bench")
appKeyIr=$(keyInstructions "$bench/korvane-app-bench")

# Keystrokes: 400 into the app's length field, 400 into hello's field.
"$bench/korvane-hello-bench" 400 >"$tmp/hello.keys" 2>/dev/null
"$bench/korvane-app-bench" 400 >"$tmp/app.keys" 2>/dev/null
keyText() { awk '/key to new text/ { print $6; exit }' "$1"; }
keyFrame() { awk '/key to frame/ { print $5; exit }' "$1"; }
keyMax() { awk '/key to frame/ { print $11; exit }' "$1"; }
keyStalls() { awk '/key to frame/ { print $NF; exit }' "$1"; }

# The History tab, with 10,000 and 100,000 saves, and the RSS with them.
"$bench/korvane-history-bench" >"$tmp/history" 2>/dev/null
# historyAfter N WORD: the figure after WORD on the line of N saves (median, p90, max).
historyAfter() { awk -v n="$1" -v w="$2" '$1 == n { for (i = 1; i <= NF; ++i) if ($i == w) { print $(i + 1); exit } }' "$tmp/history"; }
historyMs() { historyAfter "$1" median; }
historyRss() { awk -v n="$1" '$1 == n { print $4; exit }' "$tmp/history"; }
# The first tap's frame, the frame with every row, and the RSS then: fields 6, 8 and 10.
historyFirst() { awk -v n="$1" -v f="$2" '$1 == n { v = $f; sub(/,$/, "", v); print v; exit }' "$tmp/history"; }
# Instructions per later tap on the History tab (and back), 100,000 saves: two runs that differ
# only in the number of taps, so the start-up and the first read cancel out.
historyInstructions() {
  command -v valgrind >/dev/null || { echo "nan"; return; }
  local dir few many
  dir=$(mktemp -d -p "$tmp") && "$bench/korvane-history-bench" --write "$dir" 100000 || { echo "nan"; return; }
  few=$(KORVANE_DATA_DIR="$dir" valgrind --tool=callgrind --callgrind-out-file="$tmp/cg" "$bench/korvane-history-bench" --child 2 2>&1 >/dev/null |
    awk '/I[ ]+refs:/ { gsub(",", "", $NF); print $NF }')
  many=$(KORVANE_DATA_DIR="$dir" valgrind --tool=callgrind --callgrind-out-file="$tmp/cg" "$bench/korvane-history-bench" --child 12 2>&1 >/dev/null |
    awk '/I[ ]+refs:/ { gsub(",", "", $NF); print $NF }')
  awk -v a="$few" -v b="$many" 'BEGIN { if (a == "" || b == "") print "nan"; else printf "%.0f", (b - a) / 10 }'
}
historyTapIr=$(historyInstructions)

# The engine: one keystroke's recalculation under callgrind, against the goal of 3,000.
engineIr=$(bash bench/callgrind.sh "$bench/korvane-bench" | awk '{ print $6 }')

echo
echo "The app's own costs beside their floors (medians of $runs runs in turn; instructions by callgrind)"
row "figure" "now" "floor" "ratio"
row "---" "---" "---" "---"
row "start-up to first frame" "$appStart ms" "hello $helloStart ms" "$(ratio "$appStart" "$helloStart")"
row "  instructions to first frame" "$(mega "$appStartIr")" "hello $(mega "$helloStartIr")" "$(ratio "$appStartIr" "$helloStartIr")"
row "RSS after start-up" "$((appRss / 1024)) MB" "hello $((helloRss / 1024)) MB" "$(ratio "$appRss" "$helloRss")"
for n in 10000 100000; do
  r=$(historyRss $n)
  [ -n "$r" ] && row "  RSS after start-up, $n saves" "$((r / 1024)) MB" "hello $((helloRss / 1024)) MB" "$(ratio "$r" "$helloRss")"
done
row "key → new total text" "$(keyText "$tmp/app.keys") ms" "hello $(keyText "$tmp/hello.keys") ms" \
  "$(ratio "$(keyText "$tmp/app.keys")" "$(keyText "$tmp/hello.keys")")"
row "  instructions per keystroke" "$(kilo "$appKeyIr")" "hello $(kilo "$helloKeyIr")" "$(ratio "$appKeyIr" "$helloKeyIr")"
row "key → frame" "$(keyFrame "$tmp/app.keys") ms" "hello $(keyFrame "$tmp/hello.keys") ms" \
  "$(ratio "$(keyFrame "$tmp/app.keys")" "$(keyFrame "$tmp/hello.keys")")"
row "  key → frame, worst of 400" "$(keyMax "$tmp/app.keys") ms, $(keyStalls "$tmp/app.keys") over 50 ms" \
  "hello $(keyMax "$tmp/hello.keys") ms" "goal: none over 50 ms"
for n in 10000 100000; do
  h=$(historyMs $n)
  [ -n "$h" ] || continue
  row "History tab → frame, $n saves" "$h ms" "one frame: $(keyFrame "$tmp/hello.keys") ms" \
    "$(ratio "$h" "$(keyFrame "$tmp/hello.keys")")"
  row "  p90 / max of 30 taps" "$(historyAfter $n p90) / $(historyAfter $n max) ms" "one frame: $(keyFrame "$tmp/hello.keys") ms" \
    "$(ratio "$(historyAfter $n max)" "$(keyFrame "$tmp/hello.keys")")"
  row "  first tap → frame; rows in" "$(historyFirst $n 6) ms; $(historyFirst $n 8) ms" "(the screen made, the folder read apart)" "—"
  r=$(historyFirst $n 10)
  row "  RSS with the $n rows in" "$((r / 1024)) MB" "hello $((helloRss / 1024)) MB" "$(ratio "$r" "$helloRss")"
done
row "  instructions per History tap, 100000 saves" "$(mega "$historyTapIr")" "—" "—"
row "engine, one keystroke" "$engineIr instructions" "goal 3,000 (2× about 1,500)" "$(ratio "$engineIr" 1500)"

# The rows other parts own: measured by their own programs where this build has them.
if [ -x "$build/cli/korvane-estimate" ]; then
  cliIr=$(instructions "$build/cli/korvane-estimate" --room "main bedroom:4:3.5" total)
  if g++ -O2 -o "$tmp/trivial" "$(dirname "$0")/trivial.cpp" 2>/dev/null; then
    trivialIr=$(instructions "$tmp/trivial")
    row "CLI total" "$(mega "$cliIr")" "a trivial program $(mega "$trivialIr")" "$(ratio "$cliIr" "$trivialIr")"
  else
    row "CLI total" "$(mega "$cliIr")" "(no compiler for the trivial-program floor)" "—"
  fi
fi
echo "The PDF and the server rows: korvane-bill-bench and korvane-server-bench above."
