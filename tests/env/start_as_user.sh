#!/usr/bin/env bash
# Starts the real program the way users have started it from launchers,
# su and ssh sessions, bare X sessions and screen readers, each on a private
# X server (but the case without a display), and checks what the user then
# sees and what is left behind.
#
#   start_as_user.sh CASE PROGRAM
#     closed-stderr   fd 2 closed and XDG_RUNTIME_DIR unset: the window appears
#     no-display      nothing to connect to: Qt's message, status 1, no core dump
#     no-bus          no session bus, a fresh home: no bus process left, no ~/.dbus
#     press-in-box    AT-SPI presses and a text change while a section message is open
#     desktop-name    on Wayland, every window names the menu entry's desktop file
set -euo pipefail
case_name=$1 program=$2
here=$(cd "$(dirname "$0")" && pwd)
FIRST_WINDOW="РЕЗУЛЬТАТЫ РАСЧЕТА"

work=$(mktemp -d)
xvfb_pid= app_pid= weston_pid=
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($case_name): $*" >&2; exit 1; }

# A private X server on a free display; DISPLAY names it.
start_x() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    export DISPLAY=":$(cat "$work/display")"
}

# A bound on waiting, not a measure of speed: a program that never maps its
# window fails the check instead of hanging it.
# A search ends with an X error when a window goes away under it, so it is
# repeated rather than left to wait by itself.
wait_for_window() {
    local _
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Processes other than ours that live on our private display with our fresh
# home: what the program started. A display number is reused once its server
# has gone, and a bus that another test's program started on it may still be
# winding down; that one has another home.
strays_on_display() {
    local p env
    for p in /proc/[0-9]*; do
        [ "${p#/proc/}" = "$$" ] && continue
        [ "${p#/proc/}" = "$xvfb_pid" ] && continue
        env=$({ tr '\0' '\n' <"$p/environ"; } 2>/dev/null) || continue
        if grep -qx "DISPLAY=$DISPLAY" <<<"$env" && grep -qxF "HOME=$home" <<<"$env"; then
            echo "${p#/proc/} $(tr '\0' ' ' <"$p/cmdline" 2>/dev/null)"
        fi
    done
}

home="$work/home" runtime="$work/runtime"
mkdir -m 700 "$home" "$runtime"
unset WAYLAND_DISPLAY SESSION_MANAGER QT_QPA_PLATFORM
export HOME="$home" XDG_RUNTIME_DIR="$runtime"

case "$case_name" in
closed-stderr)
    start_x
    # Qt then makes a runtime folder of its own in TMPDIR (runtime-USER),
    # which must go with this check's folder, not stay in /tmp.
    env -u XDG_RUNTIME_DIR TMPDIR="$work" sh -c 'exec 2>&-; exec "$0"' "$program" &
    app_pid=$!
    wait_for_window "$FIRST_WINDOW" || fail "no window appeared with stderr closed and XDG_RUNTIME_DIR unset"
    ;;
no-display)
    unset DISPLAY
    cd "$work"
    ulimit -c unlimited 2>/dev/null || true
    status=0
    timeout 30 "$program" 2>"$work/stderr" || status=$?
    cat "$work/stderr" >&2
    [ "$status" -eq 1 ] || fail "exit status $status instead of 1"
    ! ls "$work" | grep -q '^core' || fail "a core dump was written"
    grep -q 'could not connect to display' "$work/stderr" || fail "Qt's reason is missing"
    # Qt's own lines end with the plug-ins it has; nothing follows them.
    [ "$(grep . "$work/stderr" | tail -n 1 | cut -c1-29)" = "Available platform plugins ar" ] ||
        fail "something was written after Qt's message"
    ;;
no-bus)
    start_x
    unset DBUS_SESSION_BUS_ADDRESS
    "$program" 2>"$work/stderr" &
    app_pid=$!
    wait_for_window "$FIRST_WINDOW" || { cat "$work/stderr" >&2; fail "no window appeared"; }
    kill "$app_pid"; wait "$app_pid" || true; app_pid=
    strays=$(strays_on_display)
    for p in $(cut -d' ' -f1 <<<"$strays"); do kill "$p" 2>/dev/null || true; done
    [ -z "$strays" ] || fail "processes left behind: $strays"
    [ ! -e "$home/.dbus" ] || fail "~/.dbus was written: $(find "$home/.dbus")"
    ;;
press-in-box)
    start_x
    unset DBUS_SESSION_BUS_ADDRESS
    export LANG=ru_RU.UTF-8 LC_ALL= program
    dbus-run-session -- bash -c '
        openbox --sm-disable >/dev/null 2>&1 &
        wm=$!
        # What a screen reader does when it starts: tell applications that
        # assistive technologies are listening.
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
            variant:boolean:true >/dev/null
        "$program" &
        app=$!
        status=0
        /usr/bin/python3 "$0" "$app" || status=$?
        kill $app $wm 2>/dev/null
        wait $app $wm 2>/dev/null
        exit $status
    ' "$here/press_during_message.py" 2> >(grep --line-buffered -v -e "Failed to set fd limit" -e "ctivat" >&2)
    ;;
desktop-name)
    # A desktop ties each window to its menu entry (icon, name, "pin to the
    # dock") by the desktop file's name, which on Wayland every window gives
    # the compositor as its application id. The program's own requests are
    # logged (WAYLAND_DEBUG) while a screen reader walks it through the
    # three screens and the section messages.
    unset DISPLAY DBUS_SESSION_BUS_ADDRESS
    weston --backend=headless-backend.so --socket=gaz-env --width=1920 --height=1080 \
        --idle-time=0 --no-config >"$work/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 200); do [ -S "$runtime/gaz-env" ] && break; sleep 0.05; done
    [ -S "$runtime/gaz-env" ] || { cat "$work/weston.log" >&2; fail "weston did not start"; }
    export WAYLAND_DISPLAY=gaz-env QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose
    export LANG=ru_RU.UTF-8 LC_ALL= program log="$work/wayland.log"
    dbus-run-session -- bash -c '
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
            variant:boolean:true >/dev/null
        WAYLAND_DEBUG=client "$program" 2>"$log" &
        app=$!
        status=0
        /usr/bin/python3 "$0" "$app" || status=$?
        # "Выход" was the last press.
        for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
        kill $app 2>/dev/null && { echo "the program did not end on Выход" >&2; status=1; }
        wait $app 2>/dev/null
        exit $status
    ' "$here/press_through_screens.py" 2> >(grep --line-buffered -v -e "Failed to set fd limit" -e "ctivat" >&2) ||
        fail "the walk through the windows failed"
    # libwayland writes an object as interface@id, from 1.23 on as interface#id.
    made=$(grep -cE 'xdg_surface[@#][0-9]+\.get_toplevel\(' "$log" || true)
    named=$(grep -cE 'xdg_toplevel[@#][0-9]+\.set_app_id\("ru\.gazoraschet\.Gazoraschet"\)' "$log" || true)
    others=$(grep -o 'set_app_id("[^"]*")' "$log" | grep -v -F '"ru.gazoraschet.Gazoraschet"' | sort -u || true)
    [ -z "$others" ] || fail "windows named otherwise: $others"
    # A window shown again is a new one for the compositor: each showing
    # names the file, and every title was shown.
    [ "$made" -gt 0 ] && [ "$named" -eq "$made" ] ||
        fail "$named of the $made windows shown name the desktop file"
    for title in "РЕЗУЛЬТАТЫ РАСЧЕТА" "РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ" "Основная схема" "ГАЗОРАСЧЕТ"; do
        grep -qF "set_title(\"$title\")" "$log" || fail "no window titled $title"
    done
    ;;
*)
    fail "no such case"
    ;;
esac
