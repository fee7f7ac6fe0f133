#!/bin/sh
# Ouvir Som: play call to first samples handed to the audio server, against libsndfile reading
# the first 100 ms. Plays on a PulseAudio server of its own with a null sink: nothing is heard.
# Usage: bench/run_sound.sh [build folder]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
bin=$build/bench
[ -x "$bin/sound_bench" ] || bin=$build
echo "== sound"
if ! command -v pulseaudio >/dev/null; then
    echo "skipped: no pulseaudio (scripts/setup.sh installs it)"
    exit 0
fi
work=$(mktemp -d)
chmod 700 "$work"
pulse=
cleanup() {
    [ -n "$pulse" ] && kill "$pulse" 2>/dev/null && wait "$pulse" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/pulse" "$work/files"
PULSE_RUNTIME_PATH="$work/pulse" PULSE_STATE_PATH="$work/pulse" \
    pulseaudio -n --daemonize=no --system=no --use-pid-file=no --exit-idle-time=-1 \
    --realtime=no --high-priority=no \
    --load="module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
    --load="module-null-sink sink_name=quintaral_bench" >"$work/pulse/log" 2>&1 &
pulse=$!
export PULSE_SERVER="unix:$work/pulse/native" XDG_RUNTIME_DIR="$work"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink quintaral_bench
"$bin/sound_bench" "$work/files"
