#!/usr/bin/env bash
# The README's build, install and package commands as a new user runs them in
# a fresh clone: run.sh (on an X server of its own; the program is closed once
# its first window shows), the install into ~/.local, the system-wide install
# with sudo, and the Debian package with Debian's tools. Afterwards nothing in
# the clone belongs to anyone else.
set -euo pipefail
cd "$(dirname "$0")/.."
APP_ID=ru.gazoraschet.Gazoraschet
TITLE="РЕЗУЛЬТАТЫ РАСЧЕТА"
# A desktop session has a UTF-8 locale; a bare login may have none, and then
# the program's Cyrillic window titles cannot be read back by name.
export LANG=${LANG:-C.UTF-8}
fail() { echo "readme install: $*" >&2; exit 1; }
# What the checks below use on top of the README's own commands: an X server,
# window lookup and the desktop's launcher.
source scripts/common.sh
need_packages xvfb xdotool x11-utils libgtk-3-bin
run() { echo "\$ $*"; "$@"; }

echo "\$ ./scripts/run.sh"
# run.sh ends in the program itself, so its process is the program's.
tests/ui/desktop_session.sh bare bash -c '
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
env PATH="$bare_path" tests/ui/desktop_session.sh bare bash packaging/start_check.sh "$entry" ~/.local/bin/gazoraschet "$TITLE" \
    || fail "the entry in ~/.local did not start ~/.local/bin/gazoraschet"

local_before=$(find /usr/local | sort)
run sudo cmake --install build
[ -x /usr/local/bin/gazoraschet ] && [ -f /usr/local/share/applications/$APP_ID.desktop ] \
    || fail "the system-wide install lacks its program or menu entry"
grep -qxF "Exec=/usr/local/bin/gazoraschet" /usr/local/share/applications/$APP_ID.desktop \
    || fail "the system-wide entry: $(grep '^Exec=' /usr/local/share/applications/$APP_ID.desktop)"
installed=$(mktemp)
cp build/install_manifest.txt "$installed"

# The Debian package from debian/, as the README has it; it lands beside the
# clone.
run sudo env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q ./
run dpkg-buildpackage -us -uc
version=$(dpkg-parsechangelog -S Version)
ls -l ../gazoraschet_"$version".dsc ../gazoraschet_"$version"_*.deb
rm -f ../gazoraschet*_"$version"*

foreign=$(find . ! -user "$(id -un)" -print -quit)
[ -z "$foreign" ] || fail "owned by another user in the clone: $(find . ! -user "$(id -un)" -ls | head)"
echo "ok: every file in the clone belongs to $(id -un)"

# The system-wide copy goes again, with the folders its install made.
sudo xargs -d '\n' rm -f < "$installed"
rm -f "$installed"
comm -13 <(echo "$local_before") <(find /usr/local | sort) | sort -r | sudo xargs -r -d '\n' rmdir
[ "$(find /usr/local | sort)" = "$local_before" ] || fail "/usr/local is not as before the install"
