#!/usr/bin/env bash
# Installs what building and running need (no test tools), builds the program and its data
# folder, and starts it on the sample title.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh -DBUILD_TESTING=OFF
exec build/quintaral
