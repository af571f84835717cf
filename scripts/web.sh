#!/usr/bin/env bash
# Builds the web app into BUILD/web from web/ and the engine's browser module in build-wasm/:
#   scripts/web.sh [BUILD]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" 2>/dev/null && pwd || (mkdir -p "${1:-$root/build}" && cd "${1:-$root/build}" && pwd))
cd "$root/web"
# The locked packages; nothing may download a browser (the tests use the system's chromium).
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
fi
npm run -s check
node build.mjs --engine "$root/build-wasm" --out "$build/web"
