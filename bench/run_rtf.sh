#!/bin/sh
# The RTF reader on a 1 MB document against unrtf --text on the same document.
# Usage: bench/run_rtf.sh [build folder]   (default: build)
set -eu
runtime=
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
bin=$build/bench
[ -x "$bin/rtf_bench" ] || bin=$build
trap 'rm -rf ${runtime:+"$runtime"}' EXIT
# Qt wants a private runtime folder; give it one rather than a warning on every run.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR="$runtime"
fi
"$bin/rtf_bench" --benchmark_min_time=1
