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
if [ -n "${DISPLAY:-}" ]; then list_platform=xcb; else list_platform=offscreen; fi
QT_QPA_PLATFORM=$list_platform "$(bench_program list_bench)"
"$(bench_program title_bench)"

# The worst pictures inside the decode budgets, each in a process of its own under the 3 GB cap,
# loaded while a 100 MP picture is held from the load before: each within 5 s and 1 GB.
echo
echo "== the worst pictures inside the budgets, a 100 MP picture held from the load before"
worst_failed=0
for case in $("$(bench_program picture_memory)" worst); do
    line=$( (ulimit -v 3000000; "$(bench_program picture_memory)" worst "$case") 2>&1) || worst_failed=1
    echo "$line"
    echo "$line" | awk '{ for (i = 1; i <= NF; i++) { if ($(i+1) == "s" && $i + 0 > 5) bad = 1;
        if ($(i+1) == "MB" && $(i-1) == "peak" && $i + 0 > 1000) bad = 1 } } END { exit bad }' ||
        worst_failed=1
done
[ "$worst_failed" -eq 0 ] || { echo "a picture went past 5 s or 1 GB, or did not end" >&2; exit 1; }
