#!/usr/bin/env bash
# Runs a command on a desktop of its own, 1920x1080:
#   openbox   a virtual X server with the openbox window manager
#   bare      a virtual X server with no window manager
#   wayland   weston's headless compositor, Qt on its Wayland plug-in
# --screen WIDTHxHEIGHTxDEPTH first gives an X server another screen.
# Fails, not skips, when a part is missing.
set -euo pipefail
screen=1920x1080x24
if [ "${1-}" = --screen ]; then
    screen=$2
    shift 2
fi
kind=$1
shift

need() {
    command -v "$1" >/dev/null || { echo "$1 is missing (Debian package $2)" >&2; exit 1; }
}

# Waits up to 10 s until `test $1 $2` holds; names $3 and shows its log $4
# if it never does.
wait_for() {
    n=0
    while ! test "$1" "$2"; do
        n=$((n + 1))
        if [ $n -gt 200 ]; then
            echo "timed out waiting for $3" >&2
            cat "$4" >&2 2>/dev/null || true
            exit 1
        fi
        sleep 0.05
    done
}

tmp=$(mktemp -d)
pids=
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    for p in $pids; do wait "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

case $kind in
openbox | bare)
    need Xvfb xvfb
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
    pids="$pids $!"
    wait_for -s "$tmp/display" "the X server" "$tmp/xvfb.log"
    DISPLAY=:$(cat "$tmp/display")
    export DISPLAY
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    if [ "$kind" = openbox ]; then
        need openbox openbox
        openbox --sm-disable --startup "touch $tmp/wm-up" 2>"$tmp/openbox.log" &
        pids="$pids $!"
        # --startup runs once the manager owns the screen.
        wait_for -e "$tmp/wm-up" openbox "$tmp/openbox.log"
    fi
    ;;
wayland)
    need weston weston
    [ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-*.so' 2>/dev/null)" ] \
        || { echo "Qt's Wayland plug-in is missing (Debian package qt6-wayland)" >&2; exit 1; }
    XDG_RUNTIME_DIR=$tmp
    export XDG_RUNTIME_DIR
    chmod 700 "$tmp"
    weston --backend=headless-backend.so --socket=gaz-wayland --width=1920 --height=1080 \
        --idle-time=0 --no-config 2>"$tmp/weston.log" &
    pids="$pids $!"
    wait_for -S "$tmp/gaz-wayland" weston "$tmp/weston.log"
    export WAYLAND_DISPLAY=gaz-wayland QT_QPA_PLATFORM=wayland
    # The headless compositor has no seat, and Qt's Wayland text input reads
    # the seat's input device on every key a test sends to a field; the
    # plain compose input method needs none.
    export QT_IM_MODULE=compose
    unset DISPLAY
    # Under the sanitizers: Mesa's EGL driver, which the Wayland plug-in
    # loads, has no frame pointers, so only the slow unwinder can name it in
    # a leak report for the suppressions to match.
    if [ -n "${ASAN_OPTIONS-}" ]; then
        export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
    fi
    ;;
*)
    echo "usage: $0 [--screen WxHxD] openbox|bare|wayland command..." >&2
    exit 2
    ;;
esac

"$@"
