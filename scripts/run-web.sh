#!/usr/bin/env bash
# Serves the built web app and the enquiry endpoint on 127.0.0.1 (port 8080, or PORT):
#   scripts/run-web.sh [BUILD]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
port=${PORT:-8080}
echo "Open http://127.0.0.1:$port/ in a browser (Ctrl-C stops the server)."
exec "$build/server/korvane-enquiry-server" --web "$build/web" --listen "127.0.0.1:$port" \
  --db "$build/web-enquiries.sqlite"
