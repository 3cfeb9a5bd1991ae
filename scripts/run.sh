#!/usr/bin/env bash
# Builds the program and starts it.
source "$(dirname "$0")/common.sh"
need_packages "${BUILD_PACKAGES[@]}"
as_owner cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAZ_BUILD_TESTS=OFF
as_owner cmake --build "$ROOT/build" --target gazoraschet
exec "$ROOT/build/ui/gazoraschet"
