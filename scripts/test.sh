#!/usr/bin/env bash
# Installs every Debian package the tests need, builds everything and runs every test.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need_packages "${TEST_PACKAGES[@]}"
need_locales ru_RU.UTF-8 en_US.UTF-8
as_owner cmake -S "$ROOT" -B "$ROOT/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
as_owner cmake --build "$ROOT/build-test"
as_owner ctest --test-dir "$ROOT/build-test" --output-on-failure -j "$(nproc)"
