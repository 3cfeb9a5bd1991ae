#!/usr/bin/env bash
# The program configures and builds with Qt Widgets alone: with the tests off,
# neither GoogleTest, Google Benchmark nor Qt's Test module is looked for.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
need_packages "${BUILD_PACKAGES[@]}"

build="$ROOT/build-alone"
rm -rf "$build"
# A REQUIRED package that is disabled stops the configure step, so a search
# for either library fails here.
as_owner cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
# Qt records every module it looked for in the cache, found or not.
if grep -q '^Qt6Test_DIR' "$build/CMakeCache.txt"; then
    echo "program alone: Qt's Test module was looked for with the tests off" >&2
    exit 1
fi
as_owner cmake --build "$build"
echo "program alone: configured and built without any test or benchmark library"
