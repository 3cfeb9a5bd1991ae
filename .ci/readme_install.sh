#!/usr/bin/env bash
# The README's build and install commands as a new user runs them in a fresh
# clone: run.sh (under Xvfb; the program is closed once its first window
# shows), the install into ~/.local, the system-wide install with sudo, and
# the Debian package. Afterwards nothing in the clone belongs to anyone else.
set -euo pipefail
cd "$(dirname "$0")/.."
APP_ID=ru.gazoraschet.Gazoraschet
TITLE="РЕЗУЛЬТАТЫ РАСЧЕТА"
# A desktop session has a UTF-8 locale; a bare login may have none, and then
# the program's Cyrillic window titles cannot be read back by name.
export LANG=${LANG:-C.UTF-8}
fail() { echo "readme install: $*" >&2; exit 1; }
run() { echo "\$ $*"; "$@"; }

echo "\$ ./scripts/run.sh"
# run.sh ends in the program itself, so its process is the program's.
xvfb-run -a bash -c '
    ./scripts/run.sh & pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        if xdotool search --onlyvisible --name "^$1\$" >/dev/null; then
            echo "run.sh: the program shows \"$1\"; closing it"
            kill "$pid"; wait "$pid" || true
            exit 0
        fi
        sleep 1
    done
    wait "$pid" || true
    echo "run.sh ended before the program showed \"$1\"" >&2
    exit 1' bash "$TITLE"

run cmake --install build --prefix ~/.local
for f in bin/gazoraschet share/applications/$APP_ID.desktop share/icons/hicolor/64x64/apps/$APP_ID.png \
    share/icons/hicolor/scalable/apps/$APP_ID.svg share/metainfo/$APP_ID.metainfo.xml; do
    [ -e ~/.local/"$f" ] || fail "~/.local/$f is missing"
done
# A new login puts ~/.local/bin on PATH (Debian's ~/.profile), and the menu
# entry then starts the program by its name.
echo "\$ (start from ~/.local/share/applications/$APP_ID.desktop in a login shell)"
xvfb-run -a bash -lc 'bash packaging/start_check.sh "$1" "$2" "$3"' bash \
    ~/.local/share/applications/$APP_ID.desktop ~/.local/bin/gazoraschet "$TITLE" \
    || fail "the entry in ~/.local did not start ~/.local/bin/gazoraschet"

run sudo cmake --install build
[ -x /usr/local/bin/gazoraschet ] && [ -f /usr/local/share/applications/$APP_ID.desktop ] \
    || fail "the system-wide install lacks its program or menu entry"
installed=$(mktemp)
cp build/install_manifest.txt "$installed"

echo "\$ cd build && cpack -G DEB"
(cd build && cpack -G DEB)
ls -l build/gazoraschet_*.deb

foreign=$(find . ! -user "$(id -un)" -print -quit)
[ -z "$foreign" ] || fail "owned by another user in the clone: $(find . ! -user "$(id -un)" -ls | head)"
echo "ok: every file in the clone belongs to $(id -un)"

# The system-wide copy would stand before the package's on PATH.
sudo xargs -d '\n' rm -f < "$installed"
rm -f "$installed"
