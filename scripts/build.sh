#!/usr/bin/env bash
# Configures (once, and again when given options) and builds the program, its data folder and,
# unless -DBUILD_TESTING=OFF, the tests and the benchmarks.
# Usage: scripts/build.sh [cmake option ...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ] || [ $# -gt 0 ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
fi
cmake --build build
