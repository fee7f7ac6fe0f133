#!/bin/sh
# Start-up: process start to first painted frame, against a minimal Qt window, with the shared
# libraries each has mapped then; the first Ouvir Som after start against a later one, on a
# PulseAudio server of its own with a null sink; the first print after start against a later
# one, on a CUPS server of its own with a PDF queue. Needs $DISPLAY.
# Usage: bench/run_startup.sh [build folder] [runs]   (default: build, 41 runs)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
runs=${2:-41}
. "$here/../scripts/servers.sh"
echo "== start-up"
if [ -z "${DISPLAY:-}" ]; then
    echo "skipped: it watches the screen of the X server in \$DISPLAY"
    exit 0
fi
work=$(mktemp -d)
chmod 700 "$work"
# A runtime folder of its own, as a desktop session gives its programs.
export XDG_RUNTIME_DIR="$work"
print_server=
cleanup() {
    stop_audio_server
    [ -z "$print_server" ] || stop_detached "$print_server"
    rm -rf "$work"
}
trap cleanup EXIT
command -v pulseaudio >/dev/null && start_audio_server "$work"
"$build/bench/startup/startup_bench" "$build/quintaral" "$build/bench/startup/minimal_window" "$runs"
if command -v cupsd >/dev/null; then
    print_server=$(bash "$here/../scripts/print_server.sh" "$work/cups")
    CUPS_SERVER="$work/cups/run/cups.sock" "$build/bench/startup/print_load"
else
    echo "first print: skipped, no CUPS server to start"
fi
