#!/bin/sh
# Section extraction on a 200 KB and a 20 MB text collection, against a plain search of it.
# Usage: bench/run_texts.sh [build folder]   (default: build)
set -eu
. "$(dirname "$0")/common.sh"
trap 'rm -rf ${runtime:+"$runtime"}' EXIT
"$(bench_program extract_bench)" --benchmark_min_time=1
