#!/usr/bin/env bash
# Builds the app, the engine and their tests with the address and undefined-behaviour sanitizers
# in build-asan/ (or $1) and runs the tests of the app and the engine: the screens in a real
# offscreen window, explanations and exports among them. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
dir=${1:-build-asan}
shift || true
bash scripts/deps.sh
cmake -S . -B "$dir" -DKORVANE_SANITIZE=address -DKORVANE_BUILD_BENCH=OFF -DKORVANE_BUILD_FUZZ=OFF \
  ${CMAKE_FLAGS:-} >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
cd "$dir"
# Qt's own libraries are not instrumented; leaks inside them at exit (fonts, the accessibility
# bridge) are theirs, so leak checking is left to the fuzz targets. The server's tests run under
# make tsan, and the web app's and the WebAssembly build's tests run on their own build in
# make test.
ASAN_OPTIONS="detect_leaks=0 abort_on_error=1 strict_string_checks=1 detect_stack_use_after_return=1 ${ASAN_OPTIONS:-}" \
UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1 suppressions=$root/scripts/ubsan.supp ${UBSAN_OPTIONS:-}" \
QT_QPA_PLATFORM=offscreen \
  ctest -j "${JOBS:-$(nproc)}" --output-on-failure -E '^(server\.|web_|wasm_)' "$@"
