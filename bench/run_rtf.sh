#!/bin/sh
# The RTF reader on a 1 MB document against unrtf --text on the same document; then documents of
# hostile shapes against a plain one of the same size, each within 20 s and 1 GB.
# Usage: bench/run_rtf.sh [build folder]   (default: build)
set -eu
. "$(dirname "$0")/common.sh"
trap 'rm -rf ${runtime:+"$runtime"}' EXIT
"$(bench_program rtf_bench)" --benchmark_min_time=1
"$(bench_program rtf_bench)" --shapes
