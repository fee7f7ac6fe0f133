#!/usr/bin/env bash
# Installs what is missing, builds, starts the real parts the tests use (an X server with a
# window manager), runs every test and stops what it started, whatever the outcome.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh

started=()
stop_started() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_started EXIT

# X server on the first free display, with openbox so that windows can be maximised.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
started+=($!)
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null
openbox --sm-disable >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done

# The lock folder of the program under test is private to this run.
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"

status=0
ctest --test-dir build --output-on-failure -j2 2>&1 | tee build/ctest.log || status=$?
rm -rf "$XDG_RUNTIME_DIR"
# The summary line stands last.
grep -E 'tests passed|tests failed' build/ctest.log | tail -n 1
exit "$status"
