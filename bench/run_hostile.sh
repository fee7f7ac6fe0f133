#!/bin/sh
# The worst cases of the title readers at 1 MB and 10 MB, and the ratio of their times; then,
# with $DISPLAY, the real program's window on the worst cases and the long jobs: its longest
# unanswered interval against the window idle and against the 100 ms floor. Last, the checker
# on titles whose files lie far past their kind's size (sparse files of gigabytes), each under a
# 3 GB address-space cap, against the same title with its files of ordinary size: every run
# within 20 s and 1 GB, ended by no signal.
# Usage: bench/run_hostile.sh [build folder]   (default: build)
set -eu
. "$(dirname "$0")/common.sh"
large=$(mktemp -d)
trap 'rm -rf ${runtime:+"$runtime"} "$large"' EXIT
"$(bench_program hostile_bench)" --benchmark_min_time=0.5
"$(bench_program window_bench)"

# One run of the checker on folder: "seconds peak-kB status".
check_run() {
    ( ulimit -v 3000000; /usr/bin/time -f '%e %M %x' -o "$large/time" \
        "$build/quintaral-check" "$1" >/dev/null 2>&1 ) || true
    cat "$large/time" | tail -n 1
}
make_title() {
    mkdir -p "$1/imagens" "$1/imagens historicas" "$1/trevasc"
    printf '[estados]\r\nAM=Amazonas\r\n[Amazonas]\r\nPaisagem1=Rio\r\nfigura1=am01.jpg\r\n' \
        >"$1/quintaral.ini"
    printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard [referencia]\\par Texto.\\par}' \
        >"$1/quintaral.rtf"
    cp "$build/dados/none.wav" "$1/none.wav"
    cp "$(ls "$build"/dados/imagens/*.jpg | head -n 1)" "$1/imagens/am01.jpg"
}
make_title "$large/plain"
peer=$(check_run "$large/plain")
failed=0
for case in "imagens/am01.jpg 4294967296" "quintaral.rtf 2684354560" "quintaral.ini 629145600"; do
    set -- $case
    rm -rf "$large/t" && make_title "$large/t"
    truncate -s "$2" "$large/t/$1"
    set -- "$1" $(check_run "$large/t")
    echo "checker, $1 of gigabytes: $2 s, $3 kB peak, status $4;" \
        "against the title of ordinary size: $(echo "$2 ${peer%% *}" | awk '{printf "%.2f", $1 / ($2 > 0.01 ? $2 : 0.01)}')x time," \
        "$(echo "$3 $(echo "$peer" | cut -d' ' -f2)" | awk '{printf "%.2f", $1 / $2}')x memory"
    if [ "$4" -gt 1 ] || awk "BEGIN { exit !($2 > 20 || $3 > 1048576) }"; then failed=1; fi
done
[ "$failed" -eq 0 ] || { echo "a large case went past 20 s, 1 GB or ended by a signal" >&2; exit 1; }
