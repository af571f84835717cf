#!/usr/bin/env bash
# Builds the engine and the command line's text commands with Debian's emscripten into BUILD:
#   scripts/wasm.sh [BUILD] [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-wasm}
jobs=${2:-2}
# Emscripten's tools run under the system's node, which finds their modules only here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root/wasm" -B "$build" >/dev/null
cmake --build "$build" -j "$jobs"
