#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted as the repository's .clang-format says, with
# clang-format 14 (another version formats some constructs differently). Lists each file that differs and exits 1;
# exits 0 when all match, 2 when clang-format 14 is missing.
# Usage: tools/format-check.sh [--fix] [FILE...]   (--fix rewrites the files that differ; FILEs default to every
# tracked .cpp and .h file)
set -uo pipefail
caller=$PWD
cd "$(dirname "${BASH_SOURCE[0]}")/.."

fix=0
files=()
for arg in "$@"; do
    case "$arg" in
        --fix) fix=1 ;;
        -h|--help)
            sed -n '2,6s/^# \{0,1\}//p' "$0"
            exit 0 ;;
        /*) files+=("$arg") ;;
        *) files+=("$caller/$arg") ;;
    esac
done

format=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$format" > /dev/null || ! "$format" --version | grep -q 'version 14\.'; then
    echo "format-check: clang-format 14 not found (set CLANG_FORMAT to it; Debian: apt-get install clang-format-14)" >&2
    exit 2
fi
if ((${#files[@]} == 0)); then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi

style="file:$PWD/.clang-format"
# One line per file that differs from its formatted form.
differing=$(printf '%s\0' "${files[@]}" | xargs -0 -P 3 -n 32 sh -c '
    format=$1 style=$2
    shift 2
    for f do
        "$format" --style="$style" "$f" | cmp -s - "$f" || echo "$f"
    done' sh "$format" "$style" | sort)

if [[ -z "$differing" ]]; then
    echo "format-check: ${#files[@]} files formatted as .clang-format says"
    exit 0
fi
if ((fix)); then
    printf '%s\n' "$differing" | xargs -d '\n' "$format" --style="$style" -i
    echo "format-check: reformatted $(printf '%s\n' "$differing" | wc -l) files"
    exit 0
fi
echo "format-check: these files differ from .clang-format (tools/format-check.sh --fix rewrites them):"
sed 's/^/  /' <<< "$differing"
exit 1
