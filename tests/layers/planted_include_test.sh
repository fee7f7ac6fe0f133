#!/usr/bin/env bash
# The layer check passes on a copy of src/ as it is, and fails, naming the file, on each kind of
# include planted in a fresh copy: up a layer, beside it, out of src/, and one naming no layer;
# a folder that is no layer fails it too.
# Usage: planted_include_test.sh CHECK SOURCE_ROOT
set -euo pipefail
check=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fresh_copy() {
    rm -rf "$work/src"
    cp -r "$root/src" "$work/src"
}

fresh_copy
"$check" "$work" >/dev/null || { echo "the check fails on the unchanged sources"; exit 1; }

status=0
# file in src/, the include planted at its end, what the check must say
while IFS='|' read -r file include expected; do
    fresh_copy
    printf '#include "%s"\n' "$include" >>"$work/src/$file"
    if out=$("$check" "$work" 2>&1); then
        echo "passed with \"$include\" planted in src/$file"
        status=1
    elif ! grep -qF "src/$file" <<<"$out" || ! grep -qF "$expected" <<<"$out"; then
        echo "\"$include\" in src/$file: expected \"$expected\" beside the file's name, got:"
        echo "$out"
        status=1
    fi
done <<'CASES'
base/error.h|content/catalog.h|up
rtf/code_page.cpp|content/title_layout.h|up
media/picture_fit.cpp|controls/picture_box.h|up
content/catalog.cpp|ui/quintaral_main.h|up
check/finding.cpp|make/title_maker.h|up
os/regular_file.h|title/art/art_writer.h|outside the layers
controls/label.cpp|label_helper.h|names no layer
CASES

fresh_copy
mkdir "$work/src/extras"
if "$check" "$work" >/dev/null; then
    echo "passed with a folder src/extras that is no layer"
    status=1
fi
exit $status
