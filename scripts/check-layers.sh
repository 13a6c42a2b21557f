#!/usr/bin/env bash
# Checks every #include of the tree against the layers in docs/architecture.md: which folder
# may include which, the backend's headers private to the platform, the desktop's header private
# to the application kit, the headless library kept out of the product, and no two folders
# that include each other.
#
#   bash scripts/check-layers.sh [source folder]
#
# Prints one line per forbidden include and exits 1 if there is any.
set -euo pipefail

root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

code_folders=(app bench fuzz model pictures platform settings tests tools view window)

# What each folder of the product may include besides itself. A folder missing from this
# table (a new one) is an error until it is given its place here and in the document.
declare -A allowed=(
    [platform/support]=""
    [platform/render]=""
    [platform/storage]="platform/support"
    [platform/backend]="platform/support platform/render"
    [platform/app]="platform/support platform/render platform/storage platform/backend"
    [platform/interface]="platform/support platform/render platform/storage platform/backend platform/app"
    [platform/translation]="platform/support platform/storage platform/interface"
    [platform/headless]="platform/support platform/render platform/storage platform/backend platform/app platform/interface"
    [model]="platform/support"
    [settings]="platform/support platform/storage platform/app platform/interface"
    [view]="platform/support platform/app platform/interface model"
    [pictures]="platform/support platform/app platform/interface platform/translation"
    [window]="platform/support platform/storage platform/app platform/interface platform/translation model view settings pictures"
    [app]="platform/support platform/storage platform/app platform/interface platform/translation window"
)

is_product() { [[ -v allowed[$1] ]]; }
is_helper() { [[ $1 == tests || $1 == tests/* || $1 == bench* || $1 == fuzz* || $1 == tools* ]]; }

# Where each header of ours lives; a name found in several folders is resolved from the
# including file's own folder first, then from the product's folders.
declare -A home
while IFS= read -r header; do
    name=${header##*/}
    folder=${header%/*}
    if [[ -v home[$name] ]]; then
        home[$name]+=" $folder"
    else
        home[$name]=$folder
    fi
done < <(find "${code_folders[@]}" -name '*.h' | sort)

resolve() { # including folder, included text -> the folder holding the header, or nothing
    local from=$1 text=$2
    if [[ $text == */* && -f $from/$text ]]; then
        realpath --relative-to="$root" "$(dirname "$from/$text")"
        return
    fi
    local name=${text##*/}
    [[ -v home[$name] ]] || return 0
    local candidates=${home[$name]} folder
    for folder in $candidates; do
        [[ $folder == "$from" ]] && { echo "$folder"; return; }
    done
    for folder in $candidates; do
        is_product "$folder" && { echo "$folder"; return; }
    done
    echo "${candidates%% *}"
}

failures=0
fail() {
    echo "$1: $2"
    failures=$((failures + 1))
}

declare -A edge
while IFS= read -r line; do
    file=${line%%:*}
    rest=${line#*:}
    number=${rest%%:*}
    [[ ${rest#*:} =~ include[[:space:]]*[\<\"]([^\>\"]+) ]] || continue
    text=${BASH_REMATCH[1]}
    from=${file%/*}
    to=$(resolve "$from" "$text")
    [[ -n $to && $to != "$from" ]] || continue
    where="$file:$number: #include <$text> ($from -> $to)"
    edge["$from $to"]=$where

    if [[ $to == platform/headless ]] && ! is_helper "$from"; then
        fail "$where" "the headless library is for tests, fuzzers, benchmarks and tools only"
    elif [[ $to == platform/backend && $from != platform/* && $from != tests/platform/* ]]; then
        fail "$where" "backend headers are private to the platform and its own tests"
    elif [[ $to == platform/app && ${text##*/} == Desktop.h ]] && is_product "$from" &&
        [[ $from != platform/headless ]]; then
        fail "$where" "the desktop is the application kit's own: other layers go through AppPrivate.h"
    elif is_product "$from"; then
        if [[ " ${allowed[$from]} " != *" $to "* ]]; then
            fail "$where" "$from may include only: ${allowed[$from]:-nothing of ours}"
        fi
    elif ! is_helper "$from"; then
        fail "$where" "$from has no place in docs/architecture.md yet"
    fi
done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' \
    "${code_folders[@]}" | sort)

for pair in "${!edge[@]}"; do
    read -r a b <<<"$pair"
    if [[ $a < $b && -v edge["$b $a"] ]]; then
        fail "${edge[$pair]}" "and ${edge["$b $a"]}: two folders include each other"
    fi
done

if ((failures > 0)); then
    echo "$failures forbidden include(s); the layers are in docs/architecture.md"
    exit 1
fi
echo "every include keeps to the layers"
