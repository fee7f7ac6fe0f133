#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz (clang, AddressSanitizer, UBSan, libFuzzer) and runs
# them side by side for the given number of seconds, 30 by default; fails when one finds a
# crash, a leak, a hang, runs out of memory, or takes more memory or time for an input than its
# size allows. With --large the inputs grow to 2 MB, under a limit on all memory and on each
# allocation, so that work and memory out of proportion with the input show.
# Usage: scripts/fuzz.sh [--large] [seconds] [target ...]   targets: catalog extract jpeg rtf wav
set -euo pipefail
cd "$(dirname "$0")/.."
large=false
if [ "${1:-}" = --large ]; then
    large=true
    shift
fi
seconds=${1:-30}
[ $# -gt 0 ] && shift
[ -f build-fuzz/build.ninja ] ||
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUINTARAL_FUZZ=ON >/dev/null
cmake --build build-fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for seeds in tests/fuzz/*/; do targets+=("$(basename "$seeds")"); done
fi

# The longest input worth trying: pictures and documents are larger than the other files.
max_len() {
    if $large; then
        echo 2097152
        return
    fi
    case "$1" in
    jpeg | rtf) echo 65536 ;;
    *) echo 16384 ;;
    esac
}
limits=(-rss_limit_mb=2048 -timeout=10)
$large && limits=(-rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=120)

export UBSAN_OPTIONS=print_stacktrace=1
pids=()
for target in "${targets[@]}"; do
    # New inputs go to the build's own corpus; the seeds in the sources are only read.
    corpus=build-fuzz/corpus/$target
    mkdir -p "$corpus" "build-fuzz/crashes/$target"
    seeds=("tests/fuzz/$target")
    [ "$target" = rtf ] && [ -d ../shared/corpus/rtf ] && seeds+=(../shared/corpus/rtf)
    "build-fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" \
        "${limits[@]}" -print_final_stats=1 \
        -artifact_prefix="build-fuzz/crashes/$target/" "$corpus" "${seeds[@]}" \
        >"build-fuzz/fuzz_$target.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        echo "fuzz_$target: $(grep -aE '^Done [0-9]+ runs' "build-fuzz/fuzz_$target.log" | tail -n 1)"
    else
        status=1
        echo "fuzz_$target FAILED; the input is in build-fuzz/crashes/$target/, the log says:"
        tail -n 40 "build-fuzz/fuzz_$target.log"
    fi
done
exit "$status"
