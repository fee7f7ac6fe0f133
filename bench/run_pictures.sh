#!/bin/sh
# Picture load and fit: speed against djpeg and libjpeg, peak memory against the pictures.
# Usage: bench/run_pictures.sh [build folder]   (default: build)
set -eu
runtime=
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
bin=$build/bench
[ -x "$bin/picture_bench" ] || bin=$build
photos=$(mktemp -d)
trap 'rm -rf "$photos" ${runtime:+"$runtime"}' EXIT
# Qt wants a private runtime folder; give it one rather than a warning on every run.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR="$runtime"
fi

"$bin/picture_memory" make "$photos"

echo "== speed"
"$bin/picture_bench" "$photos" --benchmark_min_time=1

echo
echo "== peak memory"
for photo in 2MP 12MP; do
    for scenario in load fullscreen; do
        printf '%-5s ' "$photo"
        "$bin/picture_memory" measure "$photos/$photo.jpg" "$scenario"
    done
    if [ -x /usr/bin/time ]; then
        kb=$(/usr/bin/time -f %M djpeg -dct int -outfile /dev/null "$photos/$photo.jpg" 2>&1 >/dev/null | tail -1)
        echo "$photo  djpeg whole process for comparison: $kb kB peak"
    fi
done
