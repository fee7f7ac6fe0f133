#!/bin/sh
# The RTF reader on a 1 MB document against unrtf --text on the same document.
# Usage: bench/run_rtf.sh [build folder]   (default: build)
set -eu
. "$(dirname "$0")/common.sh"
trap 'rm -rf ${runtime:+"$runtime"}' EXIT
"$(bench_program rtf_bench)" --benchmark_min_time=1
