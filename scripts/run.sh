#!/usr/bin/env bash
# Builds the program and all it installs (so that `cmake --install build`
# works next), and starts it.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need_packages "${BUILD_PACKAGES[@]}"
as_owner cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
as_owner cmake --build "$ROOT/build"
exec "$ROOT/build/ui/gazoraschet"
