#!/usr/bin/env bash
# Installs what is missing, builds, starts the real parts the tests use (an X server with a
# window manager, an audio server), runs every test and stops what it started, whatever the
# outcome.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
scripts/build.sh -DBUILD_TESTING=ON -DQUINTARAL_STRICT=ON

. scripts/servers.sh
started=()
folders=()
wine_run=""
print_pid=""
stop_started() {
    # Last started first, each gone before the next: weston before the X server it shows on.
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        kill "${started[i]}" 2>/dev/null || true
        wait "${started[i]}" 2>/dev/null || true
    done
    if [ -n "$wine_run" ]; then
        TMPDIR="$wine_run" WINEPREFIX="$wine_run/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
    fi
    # The print server is no child of this shell: its folder goes once it has gone.
    [ -z "$print_pid" ] || stop_detached "$print_pid"
    for folder in "${folders[@]}"; do rm -rf "$folder" || true; done
}
trap stop_started EXIT

# This run's own folder: the lock folder of the program under test and the audio server's.
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
folders+=("$XDG_RUNTIME_DIR")
chmod 700 "$XDG_RUNTIME_DIR"

# An X server on a display it finds free itself, with openbox so that windows can be maximised.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$XDG_RUNTIME_DIR/display" >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do [ -s "$XDG_RUNTIME_DIR/display" ] && break; sleep 0.1; done
[ -s "$XDG_RUNTIME_DIR/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$XDG_RUNTIME_DIR/display")"
xdpyinfo >/dev/null
openbox --sm-disable >"$XDG_RUNTIME_DIR/openbox.log" 2>&1 &
started+=($!)
# The property is read whole: grep -q would close the pipe early, a failure under pipefail.
# A loaded machine may take a while; a window manager that never came says why.
wm_running() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; }
for _ in $(seq 300); do wm_running && break; sleep 0.1; done
wm_running || { echo "openbox did not start:" >&2; cat "$XDG_RUNTIME_DIR/openbox.log" >&2; exit 1; }
# The parts this run started: a test that cannot reach one of them fails instead of skipping.
# The shared RTF corpus beside the checkout counts as one: the corpus tests fail without it.
export QUINTARAL_REAL_PARTS="display corpus"

# A session bus of this run with the accessibility bus on it, as a desktop has them: the
# screen-reader tests read the running program through it. Accessibility stays off until a
# test turns it on as a screen reader does.
dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" >/dev/null 2>&1 &
started+=($!)
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
bus_answers() {
    gdbus call --session --dest "$1" --object-path "$2" --method "$3" >/dev/null 2>&1
}
for _ in $(seq 100); do bus_answers org.freedesktop.DBus / org.freedesktop.DBus.GetId && break; sleep 0.1; done
bus_answers org.freedesktop.DBus / org.freedesktop.DBus.GetId ||
    { echo "the session bus did not start" >&2; exit 1; }
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do bus_answers org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress && break; sleep 0.1; done
bus_answers org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress ||
    { echo "the accessibility bus did not start" >&2; exit 1; }
/usr/libexec/at-spi2-registryd >/dev/null 2>&1 &
started+=($!)
QUINTARAL_REAL_PARTS+=" accessibility"

# A PulseAudio server of this run, its null sink the default output: the sound tests record
# its monitor, and nothing is heard on the machine.
start_audio_server "$XDG_RUNTIME_DIR"
started+=("$audio_server")
QUINTARAL_REAL_PARTS+=" audio"

# A private print server whose default queue writes PDF files (run as root, as in CI).
if [ "$(id -u)" -eq 0 ]; then
    print_server=$(mktemp -d)
    folders+=("$print_server")
    print_pid=$(scripts/print_server.sh "$print_server")
    export CUPS_SERVER=$print_server/run/cups.sock
    export QUINTARAL_TEST_PRINT_OUTPUT=$print_server/out/job.pdf
    QUINTARAL_REAL_PARTS+=" print"
fi

# A Wayland compositor of this run: weston with its desktop shell and the pixman renderer, on an
# X server of its own that stands in for the machine's screen and input devices (weston's headless
# back end has no seat: nothing could click, nor hold a selection another client reads). The X
# screen is a strip taller than weston's output, for the pointer to enter weston's window from.
# Weston's screenshooter is open to clients only with --debug.
# start_weston NAME WIDTH HEIGHT SCALE: the compositor on socket NAME, its output WIDTH x HEIGHT
# logical pixels at SCALE; weston_input gets its X display.
start_weston() {
    local name=$1 width=$2 height=$3 scale=$4
    Xvfb -displayfd 3 -screen 0 "$((width * scale))x$((height * scale + 32))x24" -nolisten tcp \
        3>"$XDG_RUNTIME_DIR/$name-display" >/dev/null 2>&1 &
    started+=($!)
    for _ in $(seq 100); do [ -s "$XDG_RUNTIME_DIR/$name-display" ] && break; sleep 0.1; done
    [ -s "$XDG_RUNTIME_DIR/$name-display" ] || { echo "Xvfb for $name did not start" >&2; exit 1; }
    weston_input=":$(head -n 1 "$XDG_RUNTIME_DIR/$name-display")"
    DISPLAY="$weston_input" weston --backend=x11-backend.so --use-pixman --width="$width" \
        --height="$height" --scale="$scale" --shell=desktop-shell.so --socket="$name" \
        --idle-time=0 --debug --log="$XDG_RUNTIME_DIR/$name.log" >/dev/null 2>&1 &
    started+=($!)
    weston_ready() { WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/$name" timeout 5 weston-info >/dev/null 2>&1; }
    for _ in $(seq 100); do weston_ready && break; sleep 0.1; done
    weston_ready || { cat "$XDG_RUNTIME_DIR/$name.log" >&2; echo "weston $name did not start" >&2; exit 1; }
    # The shell's panel drawn along the top: a window asked maximised before the shell is up
    # keeps the size it asked for.
    shell_drawn() {
        local shot
        shot=$(mktemp -d)
        (cd "$shot" && WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/$name" timeout 5 weston-screenshooter) >/dev/null 2>&1
        local lit
        lit=$(convert "$shot"/*.png -crop 64x4+0+0 -format '%[fx:maxima]' info: 2>/dev/null || echo 0)
        rm -rf "$shot"
        [ "$lit" != 0 ]
    }
    for _ in $(seq 100); do shell_drawn && break; sleep 0.1; done
    shell_drawn || { echo "the shell of weston $name did not draw its panel" >&2; exit 1; }
}
start_weston quintaral-wayland 1280 1024 1
export QUINTARAL_TEST_WAYLAND="$XDG_RUNTIME_DIR/quintaral-wayland"
export QUINTARAL_TEST_WAYLAND_INPUT="$weston_input"
QUINTARAL_REAL_PARTS+=" wayland"
# A second one whose output is at 200 %, as a desktop on a dense screen has it: its logical size
# holds the panel below the shell's own, its device size is the one the pictures are fitted to.
start_weston quintaral-wayland-scaled 1024 768 2
export QUINTARAL_TEST_WAYLAND_SCALED="$XDG_RUNTIME_DIR/quintaral-wayland-scaled"
export QUINTARAL_TEST_WAYLAND_SCALED_INPUT="$weston_input"
QUINTARAL_REAL_PARTS+=" scaled-wayland"

status=0
# The sources keep the project's format, includes sorted; the check changes nothing.
find src -name '*.cpp' -o -name '*.h' | sort | xargs clang-format --dry-run -Werror || status=1
# A test stuck on a window nobody answers fails after five minutes instead of holding CI.
ctest --test-dir build --output-on-failure -j2 --timeout 300 2>&1 | tee build/ctest.log || status=$?

# The tests that need no display again, as a user without rights: a fresh uid and gid that own
# nothing and belong to no group, with a home and a runtime folder of their own. The build runs
# as root, for whom no file's mode forbids a read; this pass is where the tests of unreadable
# files assert ("unprivileged" among its parts). Each program runs as ctest would run it, but
# directly: ctest would write its log into the build folder, which that user cannot.
unprivileged_tests() {
    local uid=64917 home rc=0
    home=$(mktemp -d)
    folders+=("$home")
    chown "$uid:$uid" "$home"
    chmod 700 "$home"
    # The user must reach the build folder: a folder on the way that others cannot enter (the
    # private temporary folder of a fresh clone, say) lets them pass for this run, and gets its
    # mode back at the end.
    local dir=$PWD reopened=()
    while [ "$dir" != / ]; do
        if ! setpriv --reuid="$uid" --regid="$uid" --clear-groups test -x "$dir"; then
            reopened+=("$(stat -c %a "$dir") $dir")
            chmod o+x "$dir"
        fi
        dir=$(dirname "$dir")
    done
    for program in base/base_tests base/base_qt_tests content/content_tests os/os_core_tests \
        os/os_tests rtf/rtf_tests media/media_picture_tests media/media_picture_scaled_tests \
        media/media_sound_offline_tests controls/controls_tests controls/controls_scaled_tests \
        ui/ui_tests check/check_tests make/make_tests support/support_tests; do
        echo "As uid $uid: $program"
        setpriv --reuid="$uid" --regid="$uid" --clear-groups --inh-caps=-all \
            env -i PATH="$PATH" LANG=C.UTF-8 HOME="$home" XDG_RUNTIME_DIR="$home" TMPDIR="$home" \
            QT_QPA_PLATFORM=offscreen PULSE_SERVER=unix:/nonexistent/quintaral \
            QUINTARAL_REAL_PARTS="unprivileged corpus" \
            "build/tests/$program" --gtest_brief=1 || rc=1
    done
    for entry in "${reopened[@]}"; do chmod "${entry%% *}" "${entry#* }"; done
    return "$rc"
}
unprivileged_tests 2>&1 | tee build/unprivileged.log || status=1

# The unit and widget tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer,
# with leak checking: any finding fails the run. The end-to-end runs stay out, for time.
sanitized_tests() {
    [ -f build-asan/build.ninja ] ||
        cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DQUINTARAL_STRICT=ON -DQUINTARAL_SANITIZE=address,undefined || return
    cmake --build build-asan || return
    # tests/lsan.supp names the leaks of the libraries below Qt, which are not ours to mend.
    ASAN_OPTIONS="detect_leaks=1 abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1" \
        LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp print_suppressions=0" \
        ctest --test-dir build-asan --output-on-failure -j2 --timeout 300 2>&1 |
        tee build-asan/ctest.log
}
sanitized_tests || status=1

# The sound player's tests again, built with ThreadSanitizer: the player feeds the audio server
# from a thread of its own; and the catalogue read on a worker beside another reading thread. Qt is not instrumented: its own accesses are left out of the checks,
# and tests/tsan.supp names the frames of its headers that remain. Any report fails the run.
tsan_tests() {
    [ -f build-tsan/build.ninja ] ||
        cmake -S . -B build-tsan -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUINTARAL_TSAN=ON || return
    cmake --build build-tsan || return
    TSAN_OPTIONS="ignore_noninstrumented_modules=1 halt_on_error=1 suppressions=$PWD/tests/tsan.supp" \
        ctest --test-dir build-tsan --output-on-failure --timeout 300 2>&1 | tee build-tsan/ctest.log
}
tsan_tests || status=1

# The Windows build of everything that needs no Qt, its tests under Wine in a fresh prefix of
# this run's own (Wine's server socket beside it); Wine needs no display, nor menus, .NET or a
# browser engine in the prefix.
windows_tests() {
    rm -f build-win/ctest.log
    [ -f build-win/build.ninja ] ||
        cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake || return
    cmake --build build-win || return
    wine_run=$(mktemp -d)
    folders+=("$wine_run")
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
