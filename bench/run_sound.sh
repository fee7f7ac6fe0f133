#!/bin/sh
# Ouvir Som: play call to first samples handed to the audio server, against libsndfile reading
# the first 100 ms; heard on a null sink's monitor against paplay. Plays on a PulseAudio server
# of its own with a null sink: nothing is heard.
# Usage: bench/run_sound.sh [build folder]   (default: build)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
bin=$build/bench
[ -x "$bin/sound_bench" ] || bin=$build
. "$here/../scripts/servers.sh"
echo "== sound"
if ! command -v pulseaudio >/dev/null; then
    echo "skipped: no pulseaudio (scripts/setup.sh installs it)"
    exit 0
fi
work=$(mktemp -d)
chmod 700 "$work"
cleanup() {
    stop_audio_server
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/files"
export XDG_RUNTIME_DIR="$work"
start_audio_server "$work"
"$bin/sound_bench" "$work/files"
