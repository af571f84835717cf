#!/usr/bin/env bash
# Builds the engine, the CLI and the enquiry server with the thread sanitizer in build-tsan/
# (or $1) and runs their tests; any data race fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
dir=${1:-build-tsan}
bash scripts/deps.sh
cmake -S . -B "$dir" -DKORVANE_SANITIZE=thread -DKORVANE_BUILD_APP=OFF -DKORVANE_BUILD_BENCH=OFF -DKORVANE_BUILD_FUZZ=OFF -DKORVANE_BUILD_WASM=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)"
cd "$dir"
# halt_on_error: the first race ends the test with a failure instead of a report in passing.
# tsan.supp says why the HTTP library's own calls are left out.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp ${TSAN_OPTIONS:-}" \
  ctest -j "$(nproc)" --output-on-failure
