#!/usr/bin/env bash
# The layer check: every #include "..." of the tree's sources must follow an edge of tools/layers.txt. Names each
# include outside the table (file:line), and refuses a table whose edges form a cycle. Usage: tools/check_layers.sh
set -uo pipefail
set -f  # the table's "*" is a word, not a pattern
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
table="$root/tools/layers.txt"
cd "$root" || exit 1

declare -A allowed=()
layers=()
while IFS= read -r line; do
    line="${line%%#*}"
    [[ "$line" =~ ^[[:space:]]*$ ]] && continue
    name="$(echo "${line%%:*}" | xargs)"
    deps="$(echo "${line#*:}" | xargs)"
    layers+=("$name")
    allowed["$name"]=" $deps "
done <"$table"

# The layer of a path: the longest layer name that is the path or a folder above it.
layer_of() {
    local path="$1" best="" l
    for l in "${layers[@]}"; do
        if [[ "$path" == "$l"/* && ${#l} -gt ${#best} ]]; then best="$l"; fi
    done
    echo "$best"
}

status=0

# No cycle: a depth-first walk over the named edges ("*" layers are on top and never included).
declare -A state=()
visit() {
    local l="$1" d
    state["$l"]=1
    for d in ${allowed[$l]}; do
        [[ "$d" == "*" ]] && continue
        if [[ -z "${allowed[$d]+set}" ]]; then
            echo "$table: $l names $d, which is not a layer"
            status=1
            continue
        fi
        if [[ "${state[$d]:-0}" == 1 ]]; then
            echo "$table: the edges form a cycle through $l -> $d"
            status=1
        elif [[ "${state[$d]:-0}" == 0 ]]; then
            visit "$d"
        fi
    done
    state["$l"]=2
}
for l in "${layers[@]}"; do [[ "${state[$l]:-0}" == 0 ]] && visit "$l"; done

# Every include of every source below a layer.
declare -A roots=()
for l in "${layers[@]}"; do [[ -d "${l%%/*}" ]] && roots["${l%%/*}"]=1; done
dirs=("${!roots[@]}")
while IFS=: read -r file lineno text; do
    inc="${text#*\"}"
    inc="${inc%%\"*}"
    target="$(layer_of "$inc")"
    [[ -z "$target" ]] && continue  # a file of the same folder, a test helper, a system header
    from="$(layer_of "$file")"
    [[ -z "$from" || "$from" == "$target" ]] && continue
    deps="${allowed[$from]}"
    [[ "$deps" == *" * "* || "$deps" == *" $target "* ]] && continue
    echo "$file:$lineno: includes \"$inc\": $from may not include $target (tools/layers.txt)"
    status=1
done < <(grep -rn --include='*.h' --include='*.cpp' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${dirs[@]}")

if ((status == 0)); then
    echo "Layers: every include follows tools/layers.txt."
else
    echo "Layers: includes outside tools/layers.txt (see above)."
fi
exit $status
