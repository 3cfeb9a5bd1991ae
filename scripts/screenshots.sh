#!/usr/bin/env bash
# Takes the README's pictures of the three screens from the real screens: the
# desktop pixel test walks the flow under openbox on a 1920x1080 virtual
# desktop and keeps what the X server shows after every move; three of those
# shots go to docs/screenshots/, cut at the right and bottom to what the
# maximized screen draws (its controls keep their places; the rest is its
# back colour).
set -euo pipefail
source "$(dirname "$0")/common.sh"
need_packages "${TEST_PACKAGES[@]}"
need_locales ru_RU.UTF-8 en_US.UTF-8

build="$ROOT/build-test"
as_owner cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
as_owner cmake --build "$build" --target ui_desktop_test
shots=$(as_owner mktemp -d)
trap 'rm -rf "$shots"' EXIT
as_owner env GAZ_SHOTS_DIR="$shots" ctest --test-dir "$build" -R '^ui_desktop_openbox$' --output-on-failure

out="$ROOT/docs/screenshots"
as_owner mkdir -p "$out"
# Copies the shot taken after move $1 (the test's name for it) to $2.png.
take() {
    local from w h x y
    from=$(find "$shots" -name "[0-9][0-9]-$1.png" | head -n 1)
    [ -n "$from" ] || { echo "screenshots: the test took no shot after \"$1\"" >&2; exit 1; }
    # The box of everything that is not the colour of the bottom-right corner.
    read -r w h x y < <(convert "$from" -trim -format '%w %h %X %Y\n' info:)
    as_owner convert "$from" -crop "$((x + w + 16))x$((y + h + 16))+0+0" +repage -strip "$out/$2.png"
    echo "$out/$2.png: $(file -b "$out/$2.png")"
}
take separator_passes input
take main_line_1 results
take scheme scheme
