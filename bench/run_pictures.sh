#!/bin/sh
# Picture load and fit: speed against djpeg and libjpeg, peak memory against the pictures.
# Usage: bench/run_pictures.sh [build folder]   (default: build)
set -eu
. "$(dirname "$0")/common.sh"
photos=$(mktemp -d)
trap 'rm -rf "$photos" ${runtime:+"$runtime"}' EXIT

"$(bench_program picture_memory)" make "$photos"

echo "== speed"
"$(bench_program picture_bench)" "$photos" --benchmark_min_time=1

echo
echo "== peak memory"
for photo in 2MP 12MP; do
    for scenario in load fullscreen; do
        printf '%-5s ' "$photo"
        "$(bench_program picture_memory)" measure "$photos/$photo.jpg" "$scenario"
    done
    if [ -x /usr/bin/time ]; then
        kb=$(/usr/bin/time -f %M djpeg -dct int -outfile /dev/null "$photos/$photo.jpg" 2>&1 >/dev/null | tail -1)
        echo "$photo  djpeg whole process for comparison: $kb kB peak"
    fi
done
