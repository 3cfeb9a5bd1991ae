#!/usr/bin/env bash
# Starts the real program under a limit on its address space (ulimit -v), as
# a user's shell or service manager may set one, beside the bare Qt window of
# the start-up benchmark, on a private X server with openbox:
#
#   start_under_limit.sh MEGABYTES|none PROGRAM BARE_WINDOW
#
# The bare window shows one screen and does nothing more; a whole run of the
# program maps up to ALLOWANCE more (its second screen's buffer, the fonts,
# the chart, the messages), so the bare window is started under the limit
# less that. Where it starts, the program must start too and run a
# separator run to its end (seven messages answered), then end through
# "Выход" with status 0. Where the bare window does not start, the program
# may still start (and must then run as well), or it ends with a non-zero
# status and a message on stderr. Never a crash and never a hang: each start
# of the program has a bound, which only a hung start reaches.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1-}" != --on-desktop ]; then
    exec "$here/../ui/desktop_session.sh" openbox "$0" --on-desktop "$@"
fi
shift
limit=$1 program=$(realpath "$2") bare=$(realpath "$3")
# No session bus: the bare window would otherwise start one of its own.
export DBUS_SESSION_BUS_ADDRESS=disabled:
# Seconds; generous for a loaded two-core machine. The bare window's start
# only loosens the rule for the program, so a shorter bound serves it: under
# a tight limit it waits for ever for Qt's D-Bus thread.
BOUND=60
BARE_BOUND=20
# Megabytes, at 1920 x 1080.
ALLOWANCE=20
RESULTS="РЕЗУЛЬТАТЫ РАСЧЕТА"
INPUT="РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ"
MESSAGE="ГАЗОРАСЧЕТ"

work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL (limit $limit MB): $*" >&2; exit 1; }

# Starts "$@" in the background under the limit, in a folder of its own
# where a core dump would land; pid names it.
start_limited() {
    local megabytes=$1
    shift
    mkdir -p "$work/$1"
    (
        cd "$work/$1"
        shift
        ulimit -c unlimited 2>/dev/null || true
        if [ "$megabytes" != none ]; then ulimit -v $((megabytes * 1024)); fi
        exec "$@"
    ) >"$work/$1.out" 2>&1 &
    pid=$!
}

# What became of the started process, into `got`: "window" once a visible
# window of that title is up, "ended N" with its exit status, "hung" at the
# bound (seconds).
outcome() {
    local status _
    got=hung
    for _ in $(seq $(($2 * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            pid=
            got="ended $status"
            return
        fi
        # A search ends with an X error when a window goes away under it.
        if xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
            got=window
            return
        fi
        sleep 0.1
    done
}

# The first visible window of that title, waited for up to the bound.
window() {
    local w _
    for _ in $(seq $((BOUND * 10))); do
        w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
        if [ -n "$w" ]; then echo "$w"; return 0; fi
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Clicks the window's client area at x y (pixels), the pointer then away.
click() {
    local w
    w=$(window "$1") || fail "no window \"$1\" to click; $(cat "$work/program.out")"
    xdotool mousemove --window "$w" "$2" "$3" click 1
    xdotool mousemove 0 0
}

# The centres of the buttons, in pixels of their screens.
# "Закрыть" (results), "Расчет сепаратора" and "Выход" (input).
drive_separator_run() {
    click "$RESULTS" 724 580
    window "$INPUT" >/dev/null || fail "the input screen did not come up"
    click "$INPUT" 673 278
    local n box
    for n in 1 2 3 4 5 6 7; do
        box=$(window "$MESSAGE") || fail "section message $n did not come up; $(cat "$work/program.out")"
        xdotool windowactivate --sync "$box" key Return 2>/dev/null || true
        # Until that box has gone.
        for _ in $(seq $((BOUND * 10))); do
            xdotool search --onlyvisible --name "^$MESSAGE\$" 2>/dev/null | grep -qx "$box" || break
            sleep 0.1
        done
    done
    click "$INPUT" 696 540
    local status=0 _
    for _ in $(seq $((BOUND * 10))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "\"Выход\" did not end the program"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status after its run"
}

no_core() {
    ! find "$work/$1" -name 'core*' | grep -q . || fail "$1 left a core dump"
}

bare_limit=none
[ "$limit" = none ] || bare_limit=$((limit - ALLOWANCE))
start_limited "$bare_limit" bare "$bare"
outcome "$RESULTS" "$BARE_BOUND"
bare_outcome=$got
case "$bare_outcome" in
"ended 126" | "ended 127") fail "the bare window could not be run: $(cat "$work/bare.out")" ;;
esac
if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=; fi

start_limited "$limit" program "$program"
outcome "$RESULTS" "$BOUND"
program_outcome=$got
case "$program_outcome" in
window)
    drive_separator_run
    program_outcome="starts and runs a separator run"
    ;;
hung)
    fail "the program neither showed its window nor ended within $BOUND s; $(cat "$work/program.out")"
    ;;
ended*)
    status=${program_outcome#ended }
    [ "$bare_outcome" != window ] || fail "the bare window starts under $bare_limit MB, the program ended with status $status: $(cat "$work/program.out")"
    [ "$status" -gt 0 ] && [ "$status" -lt 126 ] || fail "the program ended with status $status: $(cat "$work/program.out")"
    grep -q . "$work/program.out" || fail "the program ended with status $status and no message"
    program_outcome="ends with status $status: $(tail -n 1 "$work/program.out")"
    ;;
esac
no_core program
echo "limit $limit MB: bare window under $bare_limit MB: $bare_outcome; program: $program_outcome"
