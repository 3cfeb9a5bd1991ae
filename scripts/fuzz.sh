#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang 14 (fuzzer, address and
# undefined-behaviour sanitizers) into build-fuzz, runs each for a bounded
# time over its seed corpus fuzz/corpus/<target>/ and fails on any finding.
# New inputs go to build-fuzz/corpus/<target>/, never into the committed
# seeds; a finding is kept in build-fuzz/artifacts/<target>/.
#
#   scripts/fuzz.sh [seconds per target]     (default 60, or GAZ_FUZZ_SECONDS)
set -euo pipefail
source "$(dirname "$0")/common.sh"
seconds=${1:-${GAZ_FUZZ_SECONDS:-60}}
targets=(text_to_number number_text main_line separator)

need_packages clang-14 libclang-rt-14-dev llvm-14 cmake ninja-build locales
need_locales ru_RU.UTF-8

build="$ROOT/build-fuzz"
as_owner cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DGAZ_BUILD_FUZZ=ON -DGAZ_BUILD_UI=OFF -DBUILD_TESTING=OFF
as_owner cmake --build "$build" --target "${targets[@]/#/fuzz_}"

sanitizer_env=(
    ASAN_OPTIONS=detect_leaks=1
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
)
failed=()
summary=()
for t in "${targets[@]}"; do
    work="$build/corpus/$t" artifacts="$build/artifacts/$t" log="$build/logs/$t.log"
    rm -rf "$artifacts"
    as_owner mkdir -p "$work" "$artifacts" "$build/logs"
    as_owner touch "$log"  # so that the redirection below leaves it the owner's
    seeds=$(find "$ROOT/fuzz/corpus/$t" -type f | wc -l)
    echo "== $t: ${seconds}s over $seeds seeds"
    rc=0
    as_owner env "${sanitizer_env[@]}" "$build/fuzz/fuzz_$t" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -print_final_stats=1 -dict="$ROOT/fuzz/fields.dict" -artifact_prefix="$artifacts/" \
        "$work" "$ROOT/fuzz/corpus/$t" >"$log" 2>&1 || rc=$?
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    corpus=$(grep -oE 'corp: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+' || true)
    line=$(printf '%-15s %12s executions %8s/s   corpus %s inputs (%s seeds)' \
        "$t" "${execs:-?}" "${speed:-?}" "${corpus:-?}" "$seeds")
    if [ "$rc" -ne 0 ]; then
        line+="   FINDING (exit $rc)"
        failed+=("$t")
        # The report: a failed property with its input, or a sanitizer's.
        sed -n '/property failed\|ERROR: \|runtime error/,$p' "$log" | head -40
        for a in "$artifacts"/*; do
            [ -e "$a" ] && echo "   replay: $build/fuzz/fuzz_$t $a"
        done
        echo "   full log: $log"
    fi
    echo "$line"
    summary+=("$line")
done

echo
echo "Fuzzing, ${seconds}s per target:"
printf '  %s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "Findings in: ${failed[*]}"
    exit 1
fi
echo "${#targets[@]} passed, 0 failed"
