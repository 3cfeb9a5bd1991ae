#!/usr/bin/env bash
# Runs a command on a private X server: Xvfb with openbox (Qt honours the
# maximized state only under a window manager) and a private D-Bus session
# bus (without one every Qt start would spawn a bus of its own).
#
#   bench/x_session.sh COMMAND [ARGS...]
set -euo pipefail

runtime=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$runtime"
}
trap cleanup EXIT

# Large enough for every screen's controls to lie whole inside the window.
# The server takes a display number that no other server holds and writes
# it to fd 3 once it accepts clients: on a shared machine a number guessed
# from the sockets could be taken by another session's server meanwhile.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$runtime/display" >"$runtime/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
for _ in $(seq 200); do
    display=$(sed -n '1{/^[0-9][0-9]*$/p;}' "$runtime/display")
    [ -n "$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
done
[ -n "$display" ] || { cat "$runtime/xvfb.log" >&2; exit 1; }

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
