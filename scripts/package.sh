#!/usr/bin/env bash
# Builds the Debian package, validates what it ships, installs it, starts the
# installed program from its menu entry under Xvfb, and removes it again.
set -euo pipefail
source "$(dirname "$0")/common.sh"

APP_ID=ru.gazoraschet.Gazoraschet
FIRST_WINDOW="РЕЗУЛЬТАТЫ РАСЧЕТА"
BUILD="$ROOT/build-pkg"

need_packages "${BUILD_PACKAGES[@]}" dpkg-dev file desktop-file-utils appstream \
    man-db xvfb xauth x11-utils xdotool libglib2.0-bin

fail() { echo "package: $*" >&2; exit 1; }

# The packages that installing $1 brings onto a fresh machine: Depends and
# Pre-Depends followed recursively, taking of each "a | b" only the first
# choice, as apt does when none is installed yet (a later choice that merely
# happens to be on this machine must not count).
depends_closure() {
    local seen=" $1 " frontier=("$1") next p
    while [ ${#frontier[@]} -gt 0 ]; do
        mapfile -t next < <(apt-cache depends --no-recommends --no-suggests --no-conflicts \
                --no-breaks --no-replaces --no-enhances "${frontier[@]}" | awk '
            /^[^ ]/ { prev_alt = 0; virtual = 0; next }
            /^ [ |][A-Za-z]*Depends: / {
                first = !prev_alt
                prev_alt = substr($0, 2, 1) == "|"
                virtual = first && $2 ~ /^</
                if (first && !virtual) print $2
                next
            }
            /^    / { if (virtual) { print $1; virtual = 0 } }' | sort -u)
        frontier=()
        for p in "${next[@]}"; do
            case "$seen" in *" $p "*) ;; *) seen+="$p "; frontier+=("$p") ;; esac
        done
    done
    tr ' ' '\n' <<<"$seen" | grep .
}

as_owner cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
as_owner cmake --build "$BUILD"
rm -f "$BUILD"/*.deb
(cd "$BUILD" && as_owner cpack -G DEB)
debs=("$BUILD"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $BUILD, found: ${debs[*]}"
deb=${debs[0]}
echo "== $deb"
dpkg-deb --info "$deb"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# Validate the files as shipped, not as they lie in the source tree.
tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
desktop="$tree/usr/share/applications/$APP_ID.desktop"
metainfo="$tree/usr/share/metainfo/$APP_ID.metainfo.xml"
icon="$tree/usr/share/icons/hicolor/64x64/apps/$APP_ID.png"
doc="$tree/usr/share/doc/gazoraschet"
for f in "$tree/usr/bin/gazoraschet" "$desktop" "$metainfo" "$icon" "$doc/copyright" "$doc/changelog.gz" \
    "$tree/usr/share/man/man1/gazoraschet.1.gz" "$tree/usr/share/man/ru/man1/gazoraschet.1.gz"; do
    [ -f "$f" ] || fail "missing from the package: ${f#"$tree"}"
done
stray=$(cd "$tree" && find . -type f | grep -Ev '^\./usr/(bin/gazoraschet$|share/(applications|metainfo|icons/hicolor|doc/gazoraschet|man(/ru)?/man1)/)' || true)
[ -z "$stray" ] || fail "unexpected files in the package: $stray"

# desktop-file-validate exits 0 on warnings and hints; take none.
echo "== desktop-file-validate"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
echo "ok"

echo "== appstreamcli validate-tree"
appstreamcli validate-tree --no-net --strict --explain "$tree" || fail "appstreamcli validate-tree"

# The links between the files, which neither validator follows all the way.
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Icon)" = "$APP_ID" ] || fail "Icon=$(key Icon), expected $APP_ID"
[ "$(key Exec)" = gazoraschet ] || fail "Exec=$(key Exec), expected gazoraschet"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" || fail "metainfo launchable is not $APP_ID.desktop"
file -b "$icon" | grep -q '^PNG image data, 64 x 64,' || fail "icon is not a 64x64 PNG: $(file -b "$icon")"
version=$(dpkg-deb -f "$deb" Version)
latest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$latest" = "$version" ] || fail "newest metainfo release is $latest, the package is $version: add a <release>"
zcat "$doc/changelog.gz" > "$work/changelog"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version) || fail "the changelog does not parse"
[ "$logged" = "$version" ] || fail "newest changelog entry is $logged, the package is $version: add an entry"
for page in "$tree"/usr/share/man/man1/gazoraschet.1.gz "$tree"/usr/share/man/ru/man1/gazoraschet.1.gz; do
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man ${page#"$tree"}: $out"
    [ -z "$out" ] || fail "man ${page#"$tree"}: $out"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in fonts-liberation libqt6widgets6 libqt6gui6 libqt6core6; do
    grep -qE "(^|, )$d( |,|$)" <<<"$depends" || fail "Depends lacks $d: $depends"
done

# apt reads the file as its own unprivileged user, so hand it a readable copy.
cp "$deb" "$work/"
chmod 644 "$work/$(basename "$deb")"
echo "== apt-get install"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --reinstall "$work/$(basename "$deb")"
installed_entry=/usr/share/applications/$APP_ID.desktop
[ -x /usr/bin/gazoraschet ] && [ -f "$installed_entry" ] || fail "the installed package lacks its program or menu entry"

echo "== start from the menu entry"
mapped="$work/mapped"
as_owner xvfb-run -a bash "$ROOT/packaging/start_check.sh" "$installed_entry" /usr/bin/gazoraschet "$FIRST_WINDOW" "$mapped" \
    || fail "the installed program did not show its first window"

# Every library, plugin and font that the running program loaded must come from
# a package that its Depends pull in, or a fresh machine could lack it.
echo "== loaded files against the dependency closure"
closure=$(depends_closure gazoraschet)
# Qt's xcb plugin opens libXcursor (and with it libXrender) only when present,
# for themed cursors, and runs without it.
closure+=$'\nlibxcursor1\nlibxrender1'
missing=()
while read -r f; do
    case "$f" in /usr/lib/locale/*|/var/cache/*|/tmp/*|/dev/*|/memfd:*) continue ;; esac
    # Merged /usr: dpkg may know the file under /lib.
    owners=$(dpkg-query -S "$f" 2>/dev/null || dpkg-query -S "${f#/usr}" 2>/dev/null) || owners=
    owners=$(sed 's/: .*//; s/, /\n/g; s/:[a-z0-9]*$//' <<<"$owners" | sort -u)
    if [ -z "$owners" ] || ! grep -qxFf <(echo "$owners") <<<"$closure"; then
        missing+=("$f (${owners:-no package})")
    fi
done < "$mapped"
[ ${#missing[@]} -eq 0 ] || fail "loaded from outside the Depends closure: ${missing[*]}"
echo "ok: $(wc -l < "$mapped") mapped files, all from the dependency closure"

echo "== apt-get remove"
as_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q gazoraschet
dpkg-query -W -f='${Status}' gazoraschet 2>/dev/null | grep -q 'install ok installed' && fail "still installed after remove"
[ ! -e /usr/bin/gazoraschet ] && [ ! -e "$installed_entry" ] || fail "files left behind after remove"
echo "package: $(basename "$deb") built, validated, installed, started and removed"
