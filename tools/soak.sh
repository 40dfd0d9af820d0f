#!/usr/bin/env bash
# The soak: builds the asan preset (AddressSanitizer and UBSan) and autoplays every level with three seeds, one
# process per seed playing the levels in a row; passes when no sanitizer reports and the live objects are the
# same after every level. Usage: tools/soak.sh [BUILD_DIR] (default build/asan); SOAK_SEEDS="1 2 3",
# SOAK_LEVELS=1-N (default every level of the level table) override.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/asan}"
seeds=(${SOAK_SEEDS:-1 2 3})
levels="${SOAK_LEVELS:-1-$(($(wc -l < "$root/assets/Datas/LevelData.txt") - 1))}"

cmake -S "$root" -B "$build" --preset asan >/dev/null || { echo "soak: configuring $build failed"; exit 1; }
cmake --build "$build" --target marblechain -j "${SOAK_BUILD_JOBS:-4}" >/dev/null || { echo "soak: the build failed"; exit 1; }

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0"
logs="$build/soak"
mkdir -p "$logs"
pids=()
for s in "${seeds[@]}"; do
    "$build/marblechain" --headless --autoplay --soak --levels "$levels" --seed "$s" \
        >"$logs/seed$s.jsonl" 2>"$logs/seed$s.err" &
    pids+=($!)
done
status=0
for i in "${!seeds[@]}"; do
    s=${seeds[$i]}
    wait "${pids[$i]}"
    rc=$?
    reports=$(grep -c -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$logs/seed$s.err")
    verdict=$(grep -o '"soak":"[a-z]*"' "$logs/seed$s.jsonl" | tail -n 1)
    played=$(grep -c '"result"' "$logs/seed$s.jsonl")
    won=$(grep -c '"result":"won"' "$logs/seed$s.jsonl")
    echo "seed $s: exit $rc, $played levels played ($won won), sanitizer reports $reports, ${verdict:-no verdict}"
    if ((rc != 0 || reports != 0)) || [[ "$verdict" != '"soak":"steady"' ]]; then status=1; fi
done
echo "logs in $logs"
((status == 0)) && echo "soak passed" || echo "soak FAILED"
exit $status
