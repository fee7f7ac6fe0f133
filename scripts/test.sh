#!/usr/bin/env bash
# Installs what is missing, builds, starts the real parts the tests use (an X server with a
# window manager, an audio server), runs every test and stops what it started, whatever the
# outcome.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
scripts/build.sh -DBUILD_TESTING=ON

started=()
wine_run=""
stop_started() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ -n "$wine_run" ]; then
        TMPDIR="$wine_run" WINEPREFIX="$wine_run/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
        rm -rf "$wine_run"
    fi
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

# A PulseAudio server of this run, its null sink the default output: the sound tests record
# its monitor, and nothing is heard on the machine.
pulse="$XDG_RUNTIME_DIR/pulse"
mkdir -m 700 "$pulse"
PULSE_RUNTIME_PATH="$pulse" PULSE_STATE_PATH="$pulse" \
    pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 \
    --realtime=no --high-priority=no \
    --load="module-native-protocol-unix socket=$pulse/native auth-anonymous=1" \
    --load="module-null-sink sink_name=quintaral" >"$pulse/log" 2>&1 &
started+=($!)
export PULSE_SERVER="unix:$pulse/native"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink quintaral

# A private print server whose default queue writes PDF files (run as root, as in CI).
if [ "$(id -u)" -eq 0 ]; then
    print_server=$(mktemp -d)
    print_pid=$(scripts/print_server.sh "$print_server")
    started+=("$print_pid")
    export CUPS_SERVER=$print_server/run/cups.sock
    export QUINTARAL_TEST_PRINT_OUTPUT=$print_server/out/job.pdf
fi

status=0
# A test stuck on a window nobody answers fails after five minutes instead of holding CI.
ctest --test-dir build --output-on-failure -j2 --timeout 300 2>&1 | tee build/ctest.log || status=$?

# The Windows build of everything that needs no Qt, its tests under Wine in a fresh prefix of
# this run's own (Wine's server socket beside it); Wine needs no display, nor menus, .NET or a
# browser engine in the prefix.
windows_tests() {
    rm -f build-win/ctest.log
    [ -f build-win/build.ninja ] ||
        cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake || return
    cmake --build build-win || return
    wine_run=$(mktemp -d)
    mkdir "$wine_run/prefix"
    (
        export TMPDIR="$wine_run" WINEPREFIX="$wine_run/prefix" WINEDEBUG=-all
        export WINEDLLOVERRIDES="winemenubuilder.exe,mscoree,mshtml=d"
        unset DISPLAY
        /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 &&
            ctest --test-dir build-win --output-on-failure -j4 --timeout 300 2>&1 | tee build-win/ctest.log
    )
}
windows_status=0
windows_tests || windows_status=$?
rm -rf "$XDG_RUNTIME_DIR"
if [ -n "${print_server:-}" ]; then
    # The print server is no child of this shell: its folder goes once it has gone.
    kill "$print_pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$print_pid" 2>/dev/null || break; sleep 0.1; done
    rm -rf "$print_server" || true
fi
# Each fuzz target runs briefly, so that every reader keeps building and surviving its seeds.
scripts/fuzz.sh 30 || status=1
# The summary line stands last; a failing Windows run's own follows it.
grep -E 'tests passed|tests failed' build/ctest.log | tail -n 1
if [ "$windows_status" -ne 0 ]; then
    grep -sE 'tests passed|tests failed' build-win/ctest.log | tail -n 1 ||
        echo "The Windows build or its Wine prefix failed"
    [ "$status" -ne 0 ] || status=$windows_status
fi
exit "$status"
