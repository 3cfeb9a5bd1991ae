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
# What the checks below use on top of the README's own commands: the desktop's
# launcher and the hardening check.
source scripts/common.sh
need_packages libgtk-3-bin devscripts binutils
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
# A new user's session has ~/.local/bin on PATH only from the login after the
# folder came into being (Debian's ~/.profile), and a desktop hides an entry
# whose program is not on PATH: the entry names the program by its path.
entry=~/.local/share/applications/$APP_ID.desktop
grep -qxF "Exec=$HOME/.local/bin/gazoraschet" "$entry" || fail "$entry: $(grep '^Exec=' "$entry")"
bare_path=$(tr ':' '\n' <<<"$PATH" | grep -vxF "$HOME/.local/bin" | paste -sd: -)
echo "\$ (gtk-launch $APP_ID with PATH=$bare_path)"
env PATH="$bare_path" xvfb-run -a bash packaging/start_check.sh "$entry" ~/.local/bin/gazoraschet "$TITLE" \
    || fail "the entry in ~/.local did not start ~/.local/bin/gazoraschet"

run sudo cmake --install build
[ -x /usr/local/bin/gazoraschet ] && [ -f /usr/local/share/applications/$APP_ID.desktop ] \
    || fail "the system-wide install lacks its program or menu entry"
grep -qxF "Exec=/usr/local/bin/gazoraschet" /usr/local/share/applications/$APP_ID.desktop \
    || fail "the system-wide entry: $(grep '^Exec=' /usr/local/share/applications/$APP_ID.desktop)"
installed=$(mktemp)
cp build/install_manifest.txt "$installed"

echo "\$ cd build && cpack -G DEB"
(cd build && cpack -G DEB)
ls -l build/gazoraschet_*.deb
# The package the README makes carries the hardening of the project's own
# Release build.
unpacked=$(mktemp -d)
dpkg-deb -x build/gazoraschet_*.deb "$unpacked"
bash packaging/hardening_check.sh "$unpacked/usr/bin/gazoraschet" build/compile_commands.json \
    || fail "the README's package is not hardened"
rm -rf "$unpacked"

foreign=$(find . ! -user "$(id -un)" -print -quit)
[ -z "$foreign" ] || fail "owned by another user in the clone: $(find . ! -user "$(id -un)" -ls | head)"
echo "ok: every file in the clone belongs to $(id -un)"

# The system-wide copy would stand before the package's on PATH.
sudo xargs -d '\n' rm -f < "$installed"
rm -f "$installed"
