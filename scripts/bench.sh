#!/usr/bin/env bash
# Builds the program, the bare-window baseline and the benchmarks in Release
# with the same compiler and flags, runs the core benchmarks, then times
# start-up and screen openings of the program against the baseline on a
# private X server.  Not part of the test command.
#
#   scripts/bench.sh [--runs N] [--warmup N] [--session-runs N] [--before REV]
#                    [--core-only | --startup-only]
#
# --session-runs: main-line runs of the long session (0: none; 10000 by default).
# --before REV: the program as it was at a git revision, built the same way
# into build-bench-before/build/ and run in every round beside the present one.
set -euo pipefail
source "$(dirname "$0")/common.sh"

runs=15 warmup=3 session=10000 before= core=1 startup=1
# Stops unless option $1 is followed by a whole number.
need_count() {
    [[ ${2-} =~ ^[0-9]+$ ]] || { echo "bench.sh: $1 needs a number, as in $1 5" >&2; exit 2; }
}
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) need_count "$@"; runs=$2; shift 2 ;;
        --warmup) need_count "$@"; warmup=$2; shift 2 ;;
        --session-runs) need_count "$@"; session=$2; shift 2 ;;
        --before) [ -n "${2-}" ] || { echo "bench.sh: --before needs a git revision" >&2; exit 2; }
            before=$2; shift 2 ;;
        --core-only) startup=0; shift ;;
        --startup-only) core=0; shift ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done

need_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev libx11-dev libxdamage-dev libxtst-dev \
    xvfb xauth openbox dbus-daemon
BUILD="$ROOT/build-bench"
as_owner cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DGAZ_BUILD_BENCH=ON >/dev/null
as_owner cmake --build "$BUILD"

BEFORE="$ROOT/build-bench-before"
if [ -n "$before" ]; then
    # A worktree of that revision, built in the same way beside this one.
    drop_source() { as_owner git -C "$ROOT" worktree remove --force "$BEFORE/source" 2>/dev/null || true; }
    drop_source
    trap drop_source EXIT
    as_owner mkdir -p "$BEFORE"
    as_owner git -C "$ROOT" worktree add --detach "$BEFORE/source" "$before" >/dev/null
    # Revisions older than CTest's BUILD_TESTING knew only GAZ_BUILD_TESTS.
    as_owner cmake -S "$BEFORE/source" -B "$BEFORE/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF -DGAZ_BUILD_TESTS=OFF >/dev/null
    as_owner cmake --build "$BEFORE/build" --target gazoraschet
fi

if [ $core -eq 1 ]; then
    echo
    echo "== Core =="
    "$BUILD/bench/core_bench" --benchmark_min_time=0.2 --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true
fi

if [ $startup -eq 1 ]; then
    echo
    echo "== Start-up and screen openings =="
    args=(--baseline "$BUILD/bench/baseline_window" --runs "$runs" --warmup "$warmup"
        --session-runs "$session")
    if [ -x "$BUILD/ui/gazoraschet" ]; then
        args+=(--program "$BUILD/ui/gazoraschet")
        [ -z "$before" ] || args+=(--before "$BEFORE/build/ui/gazoraschet")
    else
        echo "(no program built yet: the baseline alone)"
    fi
    bash "$ROOT/bench/x_session.sh" "$BUILD/bench/startup_bench" "${args[@]}"
fi
