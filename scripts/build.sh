#!/usr/bin/env bash
# Configures (once) and builds the program, its data folder, the tests and the tools.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
