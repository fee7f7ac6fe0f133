#!/bin/sh
# Runs every benchmark script beside this one. Usage: bench/run.sh [build folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for script in "$here"/run_*.sh; do
    sh "$script" "$@"
done
