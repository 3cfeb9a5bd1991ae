#!/usr/bin/env bash
# Runs a command on a private X server: Xvfb with openbox (Qt honours the
# maximized state only under a window manager) and a private D-Bus session
# bus (without one every Qt start would spawn a bus of its own).
#
#   bench/x_session.sh COMMAND [ARGS...]
set -euo pipefail

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done

runtime=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$runtime"
}
trap cleanup EXIT

# Large enough for every screen's controls to lie whole inside the window.
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$runtime/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
done
[ -e "/tmp/.X11-unix/X$display" ] || { cat "$runtime/xvfb.log" >&2; exit 1; }

# The bench reads the server's and the window manager's CPU time too.
export DISPLAY=":$display" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb BENCH_XVFB_PID=$xvfb_pid
unset WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS
chmod 700 "$runtime"

dbus-run-session -- bash -c '
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    BENCH_WM_PID=$wm "$@"
    status=$?
    kill $wm 2>/dev/null
    wait $wm 2>/dev/null
    exit $status
' x_session "$@" 2> >(grep --line-buffered -v "Failed to set fd limit" >&2)
