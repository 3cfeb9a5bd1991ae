#!/usr/bin/env bash
# Runs inside an X display: starts the program through its installed menu entry,
# as a desktop menu would, waits for its first window and ends it again.
# The entry is looked up by its id the way desktops look it up (GLib, which
# hides an entry whose program is not on PATH); DESKTOP_FILE is the one it
# must find, and PROGRAM the one whose window must show.
# Usage: start_check.sh DESKTOP_FILE PROGRAM WINDOW_TITLE [MAPPED_FILES_OUT]
# MAPPED_FILES_OUT receives every file the running program has mapped (its
# libraries, Qt plugins and fonts), so that the caller can check who ships them.
set -euo pipefail
entry=$1 program=$2 title=$3 mapped_out=${4:-}

id=$(basename "$entry")
if ! gtk-launch "$id"; then
    echo "start check: gtk-launch does not find $id (PATH=$PATH)" >&2
    exit 1
fi

# A bound on waiting, not a measure of speed: a program that never maps its
# window must fail the check instead of hanging it.
wid=$(timeout 60 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1) || true
if [ -z "$wid" ]; then
    echo "start check: no visible window \"$title\" appeared" >&2
    exit 1
fi

pid=$(xdotool getwindowpid "$wid")
exe=$(readlink "/proc/$pid/exe")
if [ "$exe" != "$program" ]; then
    echo "start check: the window belongs to $exe, not to $program" >&2
    kill "$pid"
    exit 1
fi

# Menus and task bars tie the window to its entry through WM_CLASS.
wmclass=$(sed -n 's/^StartupWMClass=//p' "$entry")
if ! xprop -id "$wid" WM_CLASS | grep -q "\"$wmclass\""; then
    echo "start check: WM_CLASS $(xprop -id "$wid" WM_CLASS) does not match StartupWMClass=$wmclass" >&2
    kill "$pid"
    exit 1
fi

if [ -n "$mapped_out" ]; then
    awk '$6 ~ /^\// {print $6}' "/proc/$pid/maps" | sort -u > "$mapped_out"
fi

echo "start check: $program (pid $pid) shows window $wid \"$title\""
xwininfo -id "$wid" | grep -E 'Width|Height|Map State'

# The program is not a child of this shell (the launcher started it), so wait
# for it through /proc, where it may linger as a zombie until someone reaps it.
kill "$pid"
for _ in $(seq 100); do
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null) || true
    case "$state" in ''|Z) exit 0 ;; esac
    sleep 0.1
done
echo "start check: $program (pid $pid) did not end on SIGTERM" >&2
kill -KILL "$pid"
exit 1
