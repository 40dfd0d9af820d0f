#!/usr/bin/env bash
# Builds the fuzz preset (clang + libFuzzer) and runs every fuzz target, or those named, for SECONDS each on its
# corpus in fuzz/corpus/<target>/, at most MC_FUZZ_JOBS (4) at once. New inputs go to build/fuzz/corpus/, never
# into the repository; a finding is kept in build/fuzz/findings/ and fails the run. Prints one line per target:
# seconds, executions, findings. Usage: tools/fuzz.sh [SECONDS] [Target...]   (e.g. tools/fuzz.sh 30 LayoutFuzz)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source tools/deps.sh

seconds=30
if (($#)) && [[ "$1" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
jobs=${MC_FUZZ_JOBS:-4}

# clang and its libFuzzer runtime are needed by this leg only.
mc_install_deps "${MC_FUZZ_DEPS[@]}" || exit 1
cmake --preset fuzz >/dev/null || { echo "fuzz: configuring the fuzz preset failed"; exit 1; }
cmake --build --preset fuzz || { echo "fuzz: building the fuzz preset failed"; exit 1; }

targets=("$@")
if ((${#targets[@]} == 0)); then
    for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

out=build/fuzz/runs
rm -rf "$out"
mkdir -p "$out" build/fuzz/findings
run_one() {
    local t=$1 work=build/fuzz/corpus/$1
    mkdir -p "$work" "build/fuzz/findings/$t"
    # The first folder takes new inputs; the repository's seeds are only read.
    "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="build/fuzz/findings/$t/" "$work" "fuzz/corpus/$t" >"$out/$t.log" 2>&1
    echo $? >"$out/$t.rc"
}
for t in "${targets[@]}"; do
    if [[ ! -x "build/fuzz/fuzz/fuzz_$t" ]]; then
        echo "fuzz: no target $t (build/fuzz/fuzz/fuzz_$t)"
        exit 2
    fi
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
    run_one "$t" &
done
wait

failed=0
printf '%-28s %8s %12s %9s\n' target seconds executions findings
for t in "${targets[@]}"; do
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$t.log" | tail -1)
    found=$(find "build/fuzz/findings/$t" -type f | wc -l)
    rc=$(cat "$out/$t.rc")
    printf '%-28s %8s %12s %9s\n' "$t" "$seconds" "${execs:-?}" "$found"
    if [[ "$rc" != 0 || "$found" != 0 ]]; then
        failed=1
        echo "fuzz: $t failed (exit $rc); its log: $out/$t.log, its inputs: build/fuzz/findings/$t/"
        tail -30 "$out/$t.log"
    fi
done
if ((failed)); then
    echo "Fuzzing FAILED (see above)."
    exit 1
fi
echo "Fuzzing found nothing."
