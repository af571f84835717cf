#!/usr/bin/env bash
# Starts the app where there is a display; elsewhere shows the estimate of a sample house.
set -euo pipefail
build=${1:-build}
app="$build/app/korvane"
if [ -x "$app" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$app"
fi
cli="$build/cli/korvane-estimate"
echo "No display here, so this is the estimate of a sample house from the command line:"
echo "  korvane-estimate --room 'main bedroom:4:3.5' --room kitchen:3.6:3 --room 'common bath/toilet:2.4:1.8' costs"
echo
"$cli" --room 'main bedroom:4:3.5' --room kitchen:3.6:3 --room 'common bath/toilet:2.4:1.8' costs
echo
echo
echo "Grand total: $("$cli" --room 'main bedroom:4:3.5' --room kitchen:3.6:3 --room 'common bath/toilet:2.4:1.8' total)"
echo
if [ -x "$app" ]; then
  echo "To start the app, run 'make run' on a machine with a display, or start $app there."
  echo "Without a display, 'make screenshots' renders every screen to PNG."
fi
