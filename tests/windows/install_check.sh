#!/usr/bin/env bash
# install_check.sh INSTALLER: the Windows installer as a deployment tool and a
# user meet it, under Wine on the current X server (run it through
# wine_desktop.sh). For each install mode (all users, the default with admin
# rights, and /CurrentUser), in a fresh Wine prefix: a silent install; the
# Start-menu entry and the uninstall entry, with the installed size, are
# there; the program's Russian words of Qt beside it; the installed program
# starts from its own folder alone, shows "РЕЗУЛЬТАТЫ РАСЧЕТА" in its light
# green on the X server's pixels, and a main-line calculation through real
# XTest clicks on its buttons changes the results screen; then a silent
# uninstall leaves no file, no menu entry and no registry key behind.
#
# GAZ_SHOTS=DIR keeps screenshots of the screens there (results at start,
# input after a separator calculation, scheme). GAZ_LOGPIXELS=120 (144, 192)
# sets Windows' display scale (125 %, 150 %, 200 %), which the program
# follows: every click lands that much further out.
set -euo pipefail
installer=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_env.sh"
wine_private_tmp
work=$(mktemp -d)
trap 'wine_end "$work/prefix"; rm -rf "$work"' EXIT
unset WINEPATH

fail() { echo "install check FAILED: $*" >&2; exit 1; }
step() { echo "-- $*"; }

# Screens are placed in twips of the design; 15 twips are one pixel at
# 96 dpi.
dpi=${GAZ_LOGPIXELS:-96}
px() { echo $(( $1 * dpi / (15 * 96) )); }

# Waits up to the tenths of a second given for a visible window with exactly
# this title; prints its id.
look_for_window() {
    local title=$1 tenths=$2 id
    for _ in $(seq "$tenths"); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

find_window() {
    look_for_window "$1" 300 || fail "no window \"$1\" appeared"
}

# Answers each section message of a run with Enter, as a user does, and
# prints how many there were.
answer_messages() {
    local count=0 box
    while box=$(look_for_window "ГАЗОРАСЧЕТ" 50); do
        sleep 0.3
        xdotool key Return
        for _ in $(seq 100); do
            xdotool search --onlyvisible --name "^ГАЗОРАСЧЕТ\$" 2>/dev/null | grep -qx "$box" || break
            sleep 0.1
        done
        count=$((count + 1))
        [ "$count" -lt 20 ] || fail "more than 20 messages in one run"
    done
    echo "$count"
}

# X Y W H of a window's client area on the root window.
geometry() {
    local x y w h
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

shoot() { import -window root "$1"; }

# The share (0..1) of a window's pixels on the X server in this colour.
colour_share() {
    local id=$1 colour=$2 x y w h
    read -r x y w h < <(geometry "$id")
    shoot "$work/shot.png"
    convert "$work/shot.png" -crop "${w}x${h}+${x}+${y}" +repage -alpha off \
        -fill black +opaque "$colour" -fill white -opaque "$colour" \
        -colorspace gray -format '%[fx:mean]' info:
}

# Waits until at least the given share of the window shows the colour.
wait_for_colour() {
    local id=$1 colour=$2 share=$3 got=0
    for _ in $(seq 100); do
        got=$(colour_share "$id" "$colour")
        awk -v g="$got" -v s="$share" 'BEGIN { exit !(g >= s) }' && return
        sleep 0.2
    done
    fail "window $id shows $colour on only $got of its pixels"
}

# A real press and release of the left button on a design rectangle (twips).
click() {
    local id=$1 left=$2 top=$3 width=$4 height=$5
    xdotool mousemove --window "$id" $(( $(px "$left") + $(px "$width") / 2 )) \
        $(( $(px "$top") + $(px "$height") / 2 )) click 1
}

crop_window() {
    local id=$1 out=$2 x y w h
    read -r x y w h < <(geometry "$id")
    shoot "$work/shot.png"
    convert "$work/shot.png" -crop "${w}x${h}+${x}+${y}" +repage "$out"
}

reg_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}

check_mode() {
    local mode=$1 hive
    export WINEPREFIX=$work/prefix
    rm -rf "$WINEPREFIX"
    step "fresh Wine prefix, install mode ${mode:-default (all users)}"
    "$here/wine_prefix.sh" "$WINEPREFIX" >/dev/null 2>&1
    # A Russian user's regional settings, where Windows keeps them; the
    # program takes its decimal separator from there.
    local intl='HKCU\Control Panel\International'
    wine reg add "$intl" /v Locale /d 00000419 /f >/dev/null
    wine reg add "$intl" /v LocaleName /d ru-RU /f >/dev/null
    wine reg add "$intl" /v sDecimal /d "," /f >/dev/null
    if [ "$dpi" != 96 ]; then
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
        wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    fi
    case $mode in
        /CurrentUser) hive=HKCU ;;
        *) hive=HKLM ;;
    esac
    local key="$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Gazoraschet"

    step "silent install"
    # shellcheck disable=SC2086
    wine "$installer" /S $mode
    wineserver -w
    local location dir menu
    location=$(reg_value "$key" InstallLocation)
    [ -n "$location" ] || fail "no uninstall entry $key"
    dir=$(winepath -u "$location" 2>/dev/null)
    [ -f "$dir/gazoraschet.exe" ] || fail "no gazoraschet.exe in $dir"
    for file in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll translations/qtbase_ru.qm \
            licenses/Qt/LGPL-3.0-only.txt licenses/Qt-translations/copyright.txt Uninstall.exe; do
        [ -f "$dir/$file" ] || fail "no $file in $dir"
    done
    menu=$(find "$WINEPREFIX/drive_c" -name 'ГАЗОРАСЧЕТ.lnk')
    [ "$(echo "$menu" | grep -c .)" = 1 ] || fail "Start-menu entries: '$menu'"
    case $mode in
        /CurrentUser) [[ $menu == */users/* ]] || fail "a per-user install's menu entry lies in $menu" ;;
        *) [[ $menu == */ProgramData/* ]] || fail "an all-users install's menu entry lies in $menu" ;;
    esac
    echo "installed into $location; menu entry ${menu#"$WINEPREFIX"/}"
    # Apps & features shows the size from the entry's EstimatedSize (KiB).
    local size files
    size=$(reg_value "$key" EstimatedSize)
    files=$(du -sk --apparent-size "$dir" | cut -f1)
    [[ $size == 0x* ]] && [ $((size)) -gt $((files * 9 / 10)) ] && [ $((size)) -le $((files * 11 / 10)) ] \
        || fail "EstimatedSize '$size' is not the $files KiB installed"
    echo "EstimatedSize $((size)) KiB for $files KiB of files"

    step "the installed program starts from its own folder"
    (cd "$dir" && exec wine ./gazoraschet.exe) &
    local program=$! results input
    results=$(find_window "РЕЗУЛЬТАТЫ РАСЧЕТА")
    wait_for_colour "$results" "rgb(192,255,192)" 0.2
    crop_window "$results" "$work/results-start.png"
    [ -n "${GAZ_SHOTS:-}" ] && [ -z "$mode" ] && shoot "$GAZ_SHOTS/results.png"

    step "Закрыть, then Расчет основной схемы on the input screen"
    click "$results" 9600 8400 2535 615
    input=$(find_window "РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ")
    sleep 1
    click "$input" 240 5040 3525 1400
    results=$(find_window "РЕЗУЛЬТАТЫ РАСЧЕТА")
    wait_for_colour "$results" "rgb(192,255,192)" 0.2
    sleep 1
    crop_window "$results" "$work/results-after.png"
    local changed
    changed=$(compare -metric AE "$work/results-start.png" "$work/results-after.png" null: 2>&1 || true)
    [ "${changed%% *}" -gt 0 ] 2>/dev/null || fail "the results screen did not change ($changed)"
    echo "the calculation changed $changed pixels of the results screen"

    step "Закрыть, then Расчет сепаратора, its messages answered with Enter"
    click "$results" 9600 8400 2535 615
    input=$(find_window "РАСЧЕТ СОПРОТИВЛЕНИЙ ГАЗООТБОРНОЙ МАГИСТРАЛИ")
    sleep 1
    crop_window "$input" "$work/input-before.png"
    click "$input" 8400 3480 3400 1400
    local messages
    messages=$(answer_messages)
    [ "$messages" -gt 0 ] || fail "the separator run showed no message"
    sleep 1
    crop_window "$input" "$work/input-after.png"
    changed=$(compare -metric AE "$work/input-before.png" "$work/input-after.png" null: 2>&1 || true)
    [ "${changed%% *}" -gt 0 ] 2>/dev/null || fail "the input screen did not change ($changed)"
    echo "the separator run showed $messages messages and changed $changed pixels of the input screen"
    [ -n "${GAZ_SHOTS:-}" ] && [ -z "$mode" ] && shoot "$GAZ_SHOTS/input.png"

    step "the scheme screen, then the window frame's close ends the program"
    click "$input" 240 3480 3495 1400
    local scheme
    scheme=$(find_window "Основная схема")
    sleep 2
    [ -n "${GAZ_SHOTS:-}" ] && [ -z "$mode" ] && shoot "$GAZ_SHOTS/scheme.png"
    xdotool windowactivate --sync "$scheme" key --clearmodifiers alt+F4
    for _ in $(seq 100); do
        kill -0 "$program" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program" 2>/dev/null && fail "the program did not end on the frame's close"
    wait "$program" || true
    wineserver -w

    step "silent uninstall"
    # shellcheck disable=SC2086
    wine "$dir/Uninstall.exe" /S $mode
    # The uninstaller runs on from a copy of itself, which the wait covers.
    wineserver -w
    [ ! -e "$dir" ] || fail "left behind: $(find "$dir" | head -5)"
    menu=$(find "$WINEPREFIX/drive_c" -name 'ГАЗОРАСЧЕТ.lnk')
    [ -z "$menu" ] || fail "the menu entry is left: $menu"
    wine reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry $key is left"
    wineserver -k 2>/dev/null || true
    echo "mode ${mode:-all users}: passed"
}

command -v xdotool >/dev/null && command -v import >/dev/null || fail "xdotool or ImageMagick missing"
[ -n "${DISPLAY:-}" ] || fail "no X server (run through wine_desktop.sh)"
check_mode ""
check_mode /CurrentUser
echo "install check: passed"
