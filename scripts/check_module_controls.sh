#!/usr/bin/env bash
# Checks that a module holds no control of src/controls but those it uses: a module that links
# a control it never shows loads its widgets and their code for nothing. Prints each control
# found that is not named and fails when there is one.
# Usage: scripts/check_module_controls.sh MODULE [CONTROL ...]   (the controls the module uses)
set -euo pipefail
root="$(dirname "$0")/.."
module=$1
shift
declare -A uses
for control in "$@"; do uses[$control]=1; done

# Every class a header of src/controls defines (not one it only declares).
mapfile -t controls < <(sed -nE 's/^class ([A-Z][A-Za-z0-9_]*)( final)?[[:space:]]*(:.*|\{.*)?$/\1/p' \
    "$root"/src/controls/*.h | sort -u)
[ ${#controls[@]} -gt 0 ] || { echo "no control found in $root/src/controls" >&2; exit 2; }

symbols=$(nm -C "$module")
status=0
for control in "${controls[@]}"; do
    [[ -v uses[$control] ]] && continue
    if grep -qE "(^|[^A-Za-z0-9_])$control::" <<<"$symbols"; then
        echo "$(basename "$module"): holds $control, which it does not use"
        status=1
    fi
done
((status != 0)) || echo "$(basename "$module"): no control but ${*:-none}"
exit $status
