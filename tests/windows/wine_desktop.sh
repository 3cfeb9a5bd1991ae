#!/usr/bin/env bash
# wine_desktop.sh COMMAND...: runs COMMAND on an X server of its own with
# openbox, as Wine needs: without a window manager a maximized Wine window
# keeps its first size and its content never reaches the X server's pixels.
# The display is the one Xvfb picks (-displayfd), never a guessed number.
# Wine's server folders go to a private TMPDIR (wine_env.sh); the server of
# the prefix in WINEPREFIX or GAZ_WINEPREFIX is ended before it is removed.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/wine_env.sh"
for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "wine_desktop.sh: $tool is missing" >&2; exit 1; }
done

dir=$(mktemp -d)
wine_private_tmp
xvfb=
wm=
finish() {
    wine_end "${GAZ_WINEPREFIX:-${WINEPREFIX:-}}"
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$dir"
}
trap finish EXIT

Xvfb -displayfd 3 -screen 0 "${GAZ_SCREEN:-1920x1080x24}" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$dir/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$dir/display" ] || { echo "wine_desktop.sh: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -1 "$dir/display")"
unset WAYLAND_DISPLAY

openbox --sm-disable >"$dir/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

"$@"
