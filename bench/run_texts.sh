#!/bin/sh
# Section extraction on a 200 KB and a 20 MB text collection, against a plain search of it.
# Usage: bench/run_texts.sh [build folder]   (default: build)
set -eu
runtime=
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
bin=$build/bench
[ -x "$bin/extract_bench" ] || bin=$build
trap 'rm -rf ${runtime:+"$runtime"}' EXIT
# The extraction's temporary file and Qt both want a private runtime folder.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR="$runtime"
fi
"$bin/extract_bench" --benchmark_min_time=1
