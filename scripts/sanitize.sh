#!/usr/bin/env bash
# Builds everything once more with AddressSanitizer (leaks checked) and
# UndefinedBehaviorSanitizer into build-asan and runs every unit and screen
# test there; any report fails the run. The suppressions in lsan.supp cover
# only outside libraries that are not built with the sanitizers.
set -euo pipefail
source "$(dirname "$0")/common.sh"
# The same tests as scripts/test.sh, so the same packages.
need_packages "${TEST_PACKAGES[@]}"
need_locales ru_RU.UTF-8 en_US.UTF-8

build="$ROOT/build-asan"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
as_owner cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ \
    "-DCMAKE_CXX_FLAGS=-O1 $sanitizers" \
    "-DCMAKE_EXE_LINKER_FLAGS=$sanitizers" \
    "-DCMAKE_SHARED_LINKER_FLAGS=$sanitizers"
as_owner cmake --build "$build"
# intercept_tls_get_addr=0: LeakSanitizer's own tracking of dynamic TLS
# (GCC 12, glibc 2.36) records a bogus block for a library Qt loads under
# a real locale, and its tracer then crashes at exit ("Tracer caught signal
# 11"). Without it the dynamic linker's blocks count as reachable, the old
# way; leaks in our code are still found.
as_owner env \
    ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
    LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=1" \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
