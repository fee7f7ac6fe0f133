#!/usr/bin/env bash
# Checks that the folders of src/ are layers: every include of our own names the folder it
# reaches, and reaches its own folder or one further down the list below, never one above it nor
# one beside it. Prints each include that breaks the order and fails when there is one.
# Usage: scripts/check_layers.sh [SOURCE_ROOT]   (the project root; default: this checkout)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}

# Highest first; the folders of one entry (none today) would stand side by side and include
# nothing of each other. The title maker builds on the checker's rules, so make is above check.
layers=(app ui make check controls media content rtf os base)

declare -A rank
for i in "${!layers[@]}"; do
    for folder in ${layers[i]}; do rank[$folder]=$i; done
done

status=0
for dir in "$root"/src/*/; do
    folder=$(basename "$dir")
    if [[ ! -v rank[$folder] ]]; then
        echo "src/$folder: a folder that is no layer"
        status=1
    fi
done

while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    where=${file#"$root"/}
    from=${where#src/}
    from=${from%%/*}
    [[ ${rest#*:} =~ \"([^\"]*)\" ]]
    target=${BASH_REMATCH[1]}
    to=${target%%/*}
    if [[ $target != */* ]]; then
        echo "$where:$line: \"$target\" names no layer"
        status=1
    elif [[ $to == "$from" ]]; then
        continue
    elif [[ ! -v rank[$to] ]]; then
        echo "$where:$line: \"$target\" is outside the layers of src/"
        status=1
    elif ((rank[$to] <= rank[$from])); then
        if ((rank[$to] == rank[$from])); then way=sideways; else way=up; fi
        echo "$where:$line: $from includes \"$target\", $way"
        status=1
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$root/src" \
    --include='*.h' --include='*.cpp' | sort)

if ((status == 0)); then
    listed=("${layers[@]// //}")
    echo "every include goes down the layers: ${listed[*]}"
fi
exit $status
