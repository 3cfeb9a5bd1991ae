#!/usr/bin/env bash
# What a very long text in a field costs the user's machine: the real program
# on a private X server (bench/x_session.sh), the input screen's first field
# focused, and beside it a bare QLineEdit of the same Qt (bench/bare_line_edit).
# In each, a text of 1 MB and then of 10 MB pasted through the clipboard
# (Ctrl+A, Ctrl+V); the 10 MB paste undone (Ctrl+Z), redone (Ctrl+Shift+Z)
# and undone again, and "1" typed, which leaves the undone paste out of the
# history. For each step the CPU time it took (all threads, until the
# program is quiet again), the share of one core over the idle seconds after
# it, and the resident memory.
# Not part of the test command.
#
#   bench/long_text_idle.sh [PROGRAM] [IDLE_SECONDS] [BARE_LINE_EDIT]
#       PROGRAM defaults to build/ui/gazoraschet (./scripts/run.sh builds it),
#       BARE_LINE_EDIT to bare_line_edit beside it in build-bench/bench.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
program=$(realpath -m "${1:-$ROOT/build/ui/gazoraschet}")
idle_seconds=${2:-10}
bare=$(realpath -m "${3:-$ROOT/build-bench/bench/bare_line_edit}")
[ -x "$program" ] || { echo "long_text_idle: no program at $program" >&2; exit 2; }
[ -x "$bare" ] || { echo "long_text_idle: no bare line edit at $bare" >&2; exit 2; }

if [ -z "${LONG_TEXT_IN_SESSION:-}" ]; then
    need_packages xvfb openbox xdotool xclip dbus
    exec env LONG_TEXT_IN_SESSION=1 bash "$ROOT/bench/x_session.sh" bash ${LONG_TEXT_TRACE:+-x} "$ROOT/bench/long_text_idle.sh" "$program" "$idle_seconds" "$bare"
fi

export LANG=C.UTF-8
work=$(mktemp -d)
pid= clip=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$clip" ] && kill "$clip" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
tick=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
rss_mib() { awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status"; }
# The share of one core the program took over the idle seconds.
idle_cpu() {
    local before after
    before=$(cpu_ticks)
    sleep "$idle_seconds"
    after=$(cpu_ticks)
    awk -v t=$((after - before)) -v hz="$tick" -v s="$idle_seconds" 'BEGIN {printf "%.1f", 100 * t / hz / s}'
}
cpu_seconds() { awk -v t="$1" -v hz="$tick" 'BEGIN {printf "%.2f", t / hz}'; }
# Waits until the program has been quiet for a second (at most 20 s), so
# that the paste's own work is not counted as idle.
settle() {
    local last now quiet=0
    last=$(cpu_ticks)
    for _ in $(seq 40); do
        sleep 0.5
        now=$(cpu_ticks)
        if [ $((now - last)) -le 1 ]; then quiet=$((quiet + 1)); else quiet=0; fi
        last=$now
        [ $quiet -ge 2 ] && return 0
    done
    return 0
}
# A digit text of $1 MB, as a user might paste a column of numbers by mistake.
make_text() { head -c $(($1 * 1024 * 1024)) < <(yes 1234567890 | tr -d '\n') > "$work/$1.txt"; }
# Puts file $1 on the clipboard and pastes it over the field's whole text.
paste_file() {
    [ -n "$clip" ] && kill "$clip" 2>/dev/null || true
    # In the foreground (-quiet), so that it can be ended here.
    xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
    clip=$!
    sleep 0.5
    xdotool key ctrl+a ctrl+v
    # The paste has been taken once the program stops working on it; while
    # the transfer and the layout last it is busy.
    sleep 1
}

# The window manager first: a window mapped while it starts may stay unmapped.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
# The window that shows a title and keeps it (the first map may be replaced
# while the window manager frames it).
window_named() {
    local id
    for _ in $(seq 120); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1) || true
        [ -n "$id" ] && xdotool windowactivate --sync "$id" 2>/dev/null && { echo "$id"; return 0; }
        sleep 0.5
    done
    echo "long_text_idle: no window \"$1\"" >&2
    return 1
}
# One step: its keys, then the CPU it took until quiet, the idle share and
# the memory.
row() {
    local label=$1 before after
    shift
    before=$(cpu_ticks)
    "$@"
    settle
    after=$(cpu_ticks)
    printf '%-34s %10s %12s %12s\n' "$label" "$(cpu_seconds $((after - before)))" "$(idle_cpu)" "$(rss_mib)"
}
keys() { xdotool key "$@"; sleep 0.5; }
measure() {
    echo "$1: $2"
    printf '%-34s %10s %12s %12s\n' "the field holds" "CPU s" "idle CPU %" "VmRSS MiB"
    row "its default text" true
    row "1 MB pasted" paste_file "$work/1.txt"
    row "10 MB pasted over it" paste_file "$work/10.txt"
    row "Ctrl+Z" keys ctrl+z
    row "Ctrl+Shift+Z" keys ctrl+shift+z
    row "Ctrl+Z" keys ctrl+z
    row "1 typed (the 10 MB redo dropped)" keys 1
}
make_text 1
make_text 10

"$program" >"$work/program.log" 2>&1 &
pid=$!
window_named 'РЕЗУЛЬТАТЫ РАСЧЕТА' >/dev/null
# "Закрыть" has the focus on the results screen.
xdotool key space
window_named 'РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ' >/dev/null
settle
measure program "$program"
if [ -n "${LONG_TEXT_SHOT:-}" ]; then
    paste_file "$work/1.txt"
    settle
    import -window root "$LONG_TEXT_SHOT"
    echo "screen with a 1 MB text: $LONG_TEXT_SHOT"
fi
kill "$pid"; wait "$pid" 2>/dev/null || true

"$bare" >"$work/bare.log" 2>&1 &
pid=$!
window_named 'bare line edit' >/dev/null
settle
measure "bare line edit" "$bare"
