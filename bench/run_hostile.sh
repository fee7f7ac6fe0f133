#!/bin/sh
# The worst cases of the title readers at 1 MB and 10 MB, and the ratio of their times; then,
# with $DISPLAY, the real program's window on the worst cases and the long jobs: its longest
# unanswered interval against the window idle and against the 100 ms floor.
# Usage: bench/run_hostile.sh [build folder]   (default: build)
set -eu
. "$(dirname "$0")/common.sh"
trap 'rm -rf ${runtime:+"$runtime"}' EXIT
"$(bench_program hostile_bench)" --benchmark_min_time=0.5
"$(bench_program window_bench)"
