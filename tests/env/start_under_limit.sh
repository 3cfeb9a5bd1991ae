#!/usr/bin/env bash
# Starts the real program under a resource limit, as a user's shell or
# service manager may set one, beside the bare Qt window of the start-up
# benchmark, on a private X server with openbox:
#
#   start_under_limit.sh LIMIT PROGRAM BARE_WINDOW
#
#   LIMIT  N      address space (ulimit -v), N megabytes
#          dN     data (ulimit -d), N megabytes, with a session bus
#          uN     processes per user (ulimit -u): N tasks for the program
#          sN     stack (ulimit -s), N kilobytes
#          none   no limit
#
# The bare window shows one screen and does nothing more. Under an address
# space limit a whole run of the program maps up to ALLOWANCE more than that
# (its second screen's buffer, the fonts, the chart, the messages), so the
# bare window is started under the limit less that; under the others, under
# the same limit. Where it starts, the program must start too and run a
# separator run to its end (seven messages answered), then end through
# "Выход" with status 0. Where the bare window does not start, the program
# may still start (and must then run as well), or it ends with a non-zero
# status and a message on stderr. Never a crash and never a hang: each start
# of the program has a bound, which only a hung start reaches.
#
# A limit on processes counts every task of the user, and root has none:
# run as root, the programs run as a user id that has no other process;
# run as a user, the limit is that user's tasks at the start plus N (the
# test runs alone). A user's desktop session would take some of N.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1-}" != --on-desktop ]; then
    exec "$here/../ui/desktop_session.sh" openbox "$0" --on-desktop "$@"
fi
shift
limit=$1
case $limit in
none | [0-9]*) kind=v amount=$limit ;;
d[0-9]* | u[0-9]* | s[0-9]*) kind=${limit:0:1} amount=${limit:1} ;;
*) echo "usage: $0 N|dN|uN|sN|none PROGRAM BARE_WINDOW" >&2; exit 2 ;;
esac
# Under a data limit the hang was seen with a session bus, whose
# accessibility bridge does the most; elsewhere there is none, and the bare
# window would otherwise start one of its own.
if [ "${2-}" = --on-bus ]; then
    shift
elif [ "$kind" = d ]; then
    command -v dbus-run-session >/dev/null || { echo "dbus-run-session is missing (Debian package dbus)" >&2; exit 1; }
    exec dbus-run-session -- "$0" --on-desktop "$limit" --on-bus "$2" "$3"
else
    export DBUS_SESSION_BUS_ADDRESS=disabled:
fi
program=$(realpath "$2") bare=$(realpath "$3")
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
fail() { echo "FAIL (limit $limit): $*" >&2; exit 1; }

# Who the programs run as under a limit on processes: root would not be held
# to it, so root lends them a user id with no process of its own.
as_user=()
if [ "$kind" = u ] && [ "$(id -u)" -eq 0 ]; then
    uid=$(( 60000 + $$ % 5000 ))
    while [ -n "$(find /proc -maxdepth 1 -name '[0-9]*' -uid "$uid" -print -quit)" ]; do uid=$((uid + 1)); done
    as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups --)
    # That user reaches its own folders and copies of the two programs, which
    # may lie in root's home.
    chmod 711 "$work"
    mkdir "$work/bin"
    cp "$program" "$bare" "$work/bin/"
    chmod 755 "$work/bin"
    program=$work/bin/$(basename "$program") bare=$work/bin/$(basename "$bare")
fi

# The tasks the limit allows for a program that AMOUNT names.
tasks_allowed() {
    if [ ${#as_user[@]} -gt 0 ]; then echo "$1"; return; fi
    local mine=0 t
    for t in /proc/[0-9]*/task/[0-9]*; do
        [ -O "$t" ] && mine=$((mine + 1))
    done
    echo $((mine + $1))
}

# Starts "$@" in the background under the limit, in a folder of its own
# where a core dump would land; pid names it.
start_limited() {
    local amount=$1
    shift
    mkdir -p "$work/$1"
    [ ${#as_user[@]} -eq 0 ] || chown "$uid:$uid" "$work/$1"
    local allowed=
    [ "$kind" != u ] || [ "$amount" = none ] || allowed=$(tasks_allowed "$amount")
    (
        cd "$work/$1"
        export HOME=$work/$1 XDG_RUNTIME_DIR=$work/$1
        chmod 700 "$work/$1"
        shift
        ulimit -c unlimited 2>/dev/null || true
        if [ "$amount" != none ]; then
            case $kind in
            v | d) ulimit -"$kind" $((amount * 1024)) ;;
            s) ulimit -s "$amount" ;;
            u) ulimit -u "$allowed" ;;
            esac
        fi
        exec "${as_user[@]}" "$@"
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

# The program's refusal, letter for letter, with figures that hold: what a
# memory limit leaves is less than the run needs, which is a whole run's
# measured room with the 1920 x 1080 work area's buffer; a stack limit is
# the one set; a thread that cannot be had names the limit on processes.
refusal_matches() {
    local re
    case $kind in
    v | d)
        local what="address space \\(ulimit -v\\)" need=17
        [ "$kind" = v ] || what="data \\(ulimit -d\\)" need=6
        re="^gazoraschet: too little memory to start: the limit on its $what leaves ([0-9]+) MB, a run needs $need MB\$"
        [[ $1 =~ $re ]] && [ "${BASH_REMATCH[1]}" -lt "$need" ] && [ "${BASH_REMATCH[1]}" -lt "$amount" ] ;;
    s) [ "$1" = "gazoraschet: cannot start: the limit on its stack (ulimit -s) is $amount KB, it needs 128 KB" ] ;;
    u)
        re="^gazoraschet: cannot start: the system gives it no thread \\(ulimit -u [0-9]+[,)]"
        [[ $1 =~ $re ]] ;;
    *) false ;;
    esac
}

no_core() {
    ! find "$work/$1" -name 'core*' | grep -q . || fail "$1 left a core dump"
}

bare_amount=$amount
[ "$kind" != v ] || [ "$amount" = none ] || bare_amount=$((amount - ALLOWANCE))
start_limited "$bare_amount" bare "$bare"
outcome "$RESULTS" "$BARE_BOUND"
bare_outcome=$got
case "$bare_outcome" in
"ended 126" | "ended 127") fail "the bare window could not be run: $(cat "$work/bare.out")" ;;
window)
    # A window that Qt shows without its X event thread takes no input: the
    # bare window has started only if it closes when the window manager
    # closes it (it then ends).
    # A loaded machine may lose the first close to a focus change under way.
    for _ in 1 2 3 4 5; do
        w=$(window "$RESULTS") || break
        xdotool windowactivate --sync "$w" key alt+F4 2>/dev/null || true
        for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break 2; sleep 0.1; done
    done
    if kill -0 "$pid" 2>/dev/null; then bare_outcome="window that takes no input"; else wait "$pid" || true; pid=; fi
    ;;
esac
if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; pid=; fi

start_limited "$amount" program "$program"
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
    [ "$bare_outcome" != window ] || fail "the bare window starts under $bare_amount, the program ended with status $status: $(cat "$work/program.out")"
    [ "$status" -eq 1 ] || fail "the program ended with status $status, not 1: $(cat "$work/program.out")"
    said=$(tail -n 1 "$work/program.out")
    refusal_matches "$said" || fail "the program ended with status 1 and not its refusal: $(cat "$work/program.out")"
    program_outcome="ends with status $status: $said"
    ;;
esac
no_core program
echo "limit $limit: bare window under $kind $bare_amount: $bare_outcome; program: $program_outcome"
