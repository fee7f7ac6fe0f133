#!/bin/sh
# The worst cases of the title readers at 1 MB and 10 MB, and the ratio of their times; then,
# with $DISPLAY, the real program's window on the worst cases and the long jobs: its longest
# unanswered interval against the window idle and against the 100 ms floor. Last, the checker
# and (with $DISPLAY) the real program on titles of a hostile shape at the size limits and on
# titles whose files lie far past their kind's size (sparse files of gigabytes), each under a
# 3 GB address-space cap, against the same title at ordinary size: every run within 20 s and
# 1 GB, ended by no signal. The cases of that last part are the table in title_bench.cpp.
# Usage: bench/run_hostile.sh [build folder]   (default: build)
set -eu
. "$(dirname "$0")/common.sh"
trap 'rm -rf ${runtime:+"$runtime"}' EXIT
"$(bench_program hostile_bench)" --benchmark_min_time=0.5
"$(bench_program window_bench)"
"$(bench_program title_bench)"
