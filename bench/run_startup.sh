#!/bin/sh
# Start-up: process start to first painted frame, against a minimal Qt window. Needs $DISPLAY.
# Usage: bench/run_startup.sh [build folder]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
echo "== start-up"
if [ -z "${DISPLAY:-}" ]; then
    echo "skipped: it watches the screen of the X server in \$DISPLAY"
    exit 0
fi
"$build/bench/startup/startup_bench" "$build/quintaral" "$build/bench/startup/minimal_window"
