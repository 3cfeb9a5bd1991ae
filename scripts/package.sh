#!/usr/bin/env bash
# Builds the Debian package twice, in two folders, as a distribution would
# (its hardening flags, the changelog's date on every file), checks that the
# two are the same to the byte, validates what it ships, installs it, starts
# the installed program from its menu entry under Xvfb, and purges it again.
set -euo pipefail
source "$(dirname "$0")/common.sh"

APP_ID=ru.gazoraschet.Gazoraschet
FIRST_WINDOW="РЕЗУЛЬТАТЫ РАСЧЕТА"
BUILDS=("$ROOT/build-pkg" "$ROOT/build-pkg2")

need_packages "${BUILD_PACKAGES[@]}" desktop-file-utils appstream \
    man-db xvfb xauth x11-utils xdotool libglib2.0-bin libgtk-3-bin lintian devscripts binutils

fail() { echo "package: $*" >&2; exit 1; }

# The installed packages that own a file, one a line, without architecture.
owner_of() {
    local owners
    # Merged /usr: dpkg may know the file under /lib, or under /usr/lib when
    # the loader names it /lib.
    owners=$(dpkg-query -S "$1" 2>/dev/null || dpkg-query -S "${1#/usr}" 2>/dev/null \
        || dpkg-query -S "/usr$1" 2>/dev/null) || return 0
    sed 's/: .*//; s/, /\n/g' <<<"$owners" | sed 's/:[a-z0-9]*$//' | sort -u
}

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

# Every time stamp in the package is the changelog's newest entry, as in
# Debian's own builds; without it each build would carry its own time.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$ROOT/packaging/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

# The flags Debian builds its packages with, every hardening feature on. CMake
# has no preprocessor flags of its own, so CPPFLAGS go with CXXFLAGS. The
# source folder and the build folder are mapped to "." in the debug data that
# the build ID is computed over (moc and rcc write sources into the build
# folder), or the stripped binary would differ with the folder. The later map
# wins, so the build folder, which lies inside the source folder, comes last.
build_flags() { (cd "$ROOT" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
CXXFLAGS_DEB="$(build_flags CXXFLAGS) $(build_flags CPPFLAGS)"
LDFLAGS_DEB=$(build_flags LDFLAGS)

# Builds the package from scratch in folder $1 and prints the .deb's path.
build_deb() {
    local build=$1 debs
    rm -rf "$build"
    as_owner cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        "-DCMAKE_CXX_FLAGS=$CXXFLAGS_DEB -ffile-prefix-map=$ROOT=. -ffile-prefix-map=$build=." \
        "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS_DEB" >&2
    as_owner cmake --build "$build" >&2
    (cd "$build" && as_owner env SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH" cpack -G DEB >&2)
    debs=("$build"/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb in $build, found: ${debs[*]}"
    echo "${debs[0]}"
}

# A changelog whose newest version is not the project's stops the configure
# step. Only the top level and packaging/ are needed: the check runs first.
echo "== version check"
probe=$(mktemp -d)
cp "$ROOT/CMakeLists.txt" "$probe/"
cp -r "$ROOT/packaging" "$probe/"
sed -i '1s/(\([^)]*\))/(\1.1)/' "$probe/packaging/changelog"
if out=$(cmake -S "$probe" -B "$probe/build" -G Ninja 2>&1); then
    rm -rf "$probe"
    fail "configure accepted a changelog whose newest version is not the project's"
fi
rm -rf "$probe"
grep -q "newest entry of packaging/changelog is version" <<<"$out" || fail "configure failed otherwise: $out"
echo "ok: configure stops on $(head -n 1 "$ROOT/packaging/changelog" | sed 's/(\([^)]*\))/(\1.1)/')"

deb=$(build_deb "${BUILDS[0]}")
again=$(build_deb "${BUILDS[1]}")
echo "== two builds, two folders"
sha256sum "$deb" "$again"
cmp "$deb" "$again" || fail "the two builds differ: $deb, $again"
echo "ok: byte for byte the same"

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
icons="$tree/usr/share/icons/hicolor"
doc="$tree/usr/share/doc/gazoraschet"
for f in "$tree/usr/bin/gazoraschet" "$desktop" "$metainfo" "$icons/scalable/apps/$APP_ID.svg" \
    "$doc/copyright" "$doc/changelog.gz" \
    "$tree/usr/share/man/man1/gazoraschet.1.gz" "$tree/usr/share/man/ru/man1/gazoraschet.1.gz"; do
    [ -f "$f" ] || fail "missing from the package: ${f#"$tree"}"
done
stray=$(cd "$tree" && find . -type f | grep -Ev '^\./usr/(bin/gazoraschet$|share/(applications|metainfo|icons/hicolor|doc/gazoraschet|man(/ru)?/man1)/)' || true)
[ -z "$stray" ] || fail "unexpected files in the package: $stray"

# The project has no web page, and AppStream 1.0 warns of a component that
# links none (url-homepage-missing); an invented address would be worse than
# none. That one finding is taken, here and in lintian's run of the same
# validator, with this reason; any other finding fails.
HOMEPAGE_FINDING=url-homepage-missing
# The issue tags in an appstreamcli report, one a line.
appstream_findings() { sed -nE 's/^ *[EWIP]: [^ ]+: ([a-z0-9-]+).*$/\1/p' | sort -u; }
# appstreamcli COMMAND PATH [OPTIONS]: passes, or finds nothing but the missing homepage.
appstream_check() {
    local out
    if out=$(appstreamcli "$1" --no-net "${@:3}" --explain "$2" 2>&1); then
        echo "$out"
        return 0
    fi
    echo "$out"
    [ "$(appstream_findings <<<"$out")" = "$HOMEPAGE_FINDING" ] || return 1
    echo "ok: its only finding is $HOMEPAGE_FINDING: the project has no web page"
}

echo "== lintian"
# Pedantic and experimental tags stay off; every error, warning and
# informational tag fails the check. Lintian runs validate-tree as it comes,
# so its appstream tag is taken only when that run finds the homepage alone.
tags=$(as_owner lintian -I --tag-display-limit 0 "$deb") || true
echo "${tags:-no tags}"
appstream_tag='^W: gazoraschet: appstream-metadata-validation-failed Problems reported by "appstreamcli validate-tree"\.$'
if grep -qE "$appstream_tag" <<<"$tags" && appstream_check validate-tree "$tree" >/dev/null; then
    tags=$(grep -vE "$appstream_tag" <<<"$tags" || true)
    echo "ok: the appstream tag's only finding is $HOMEPAGE_FINDING (see below)"
fi
[ -z "$tags" ] || fail "lintian: $tags"

echo "== hardening-check"
bin="$tree/usr/bin/gazoraschet"
grep -q -- '-D_FORTIFY_SOURCE=[1-9]' <<<"$CXXFLAGS_DEB" || fail "no _FORTIFY_SOURCE in the flags"
bash "$ROOT/packaging/hardening_check.sh" "$bin" "${BUILDS[0]}/compile_commands.json" || fail "hardening-check"
readelf -d "$bin" | grep -E 'FLAGS'

# desktop-file-validate exits 0 on warnings and hints; take none.
echo "== desktop-file-validate"
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
echo "ok"

echo "== appstreamcli validate, validate-tree"
appstream_check validate "$metainfo" --strict || fail "appstreamcli validate"
appstream_check validate-tree "$tree" --strict || fail "appstreamcli validate-tree"

# The links between the files, which neither validator follows all the way.
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Icon)" = "$APP_ID" ] || fail "Icon=$(key Icon), expected $APP_ID"
[ "$(key Exec)" = gazoraschet ] || fail "Exec=$(key Exec), expected gazoraschet"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" || fail "metainfo launchable is not $APP_ID.desktop"
for size in 16 32 48 64 128 256; do
    icon="$icons/${size}x${size}/apps/$APP_ID.png"
    [ -f "$icon" ] || fail "missing from the package: ${icon#"$tree"}"
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "${icon#"$tree"} is not ${size} px: $(file -b "$icon")"
done
version=$(dpkg-deb -f "$deb" Version)
latest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ "$latest" = "$version" ] || fail "newest metainfo release is $latest, the package is $version: add a <release>"
zcat "$doc/changelog.gz" > "$work/changelog"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version) || fail "the changelog does not parse"
[ "$logged" = "$version" ] || fail "newest changelog entry is $logged, the package is $version: add an entry"
released=$(dpkg-parsechangelog -l "$work/changelog" -S Date | awk '{print $2, $3, $4}')
grep -q "<release version=\"$version\" date=\"$(date -d "$released" +%F)\"/>" "$metainfo" \
    || fail "the metainfo's release $version is not dated as the changelog's ($released)"
for page in "$tree"/usr/share/man/man1/gazoraschet.1.gz "$tree"/usr/share/man/ru/man1/gazoraschet.1.gz; do
    zcat "$page" | head -n 1 | grep -qF "\"gazoraschet $version\"" || fail "${page#"$tree"} is not of version $version"
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man ${page#"$tree"}: $out"
    [ -z "$out" ] || fail "man ${page#"$tree"}: $out"
done
# The English page in the POSIX locale (LANG unset, as su - leaves it): plain
# ASCII output, where a Cyrillic word would be a troff warning and a gap.
page="$tree/usr/share/man/man1/gazoraschet.1.gz"
out=$(env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES MANWIDTH=80 man --warnings -l "$page" 2>&1) \
    || fail "man ${page#"$tree"} in the POSIX locale: $out"
odd='troff|warning:|\(\)'
! grep -qE "$odd" <<<"$out" || fail "man ${page#"$tree"} in the POSIX locale: $(grep -E "$odd" <<<"$out")"
# Depends must name the package that owns each library the binary needs,
# whatever this release calls it (the t64 names of later releases included);
# the fonts and Qt's translations are loaded by name, which no linker sees.
depends=$(dpkg-deb -f "$deb" Depends)
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//' | sort -u)
needs() { grep -qxF "$1" <<<"$depends_names" || fail "Depends lacks $1 ($2): $depends"; }
needs fonts-liberation "the fonts"
needs qt6-translations-l10n "Qt's own words in the user's language"
mapfile -t needed < <(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ ${#needed[@]} -gt 0 ] || fail "readelf shows no NEEDED libraries"
for soname in "${needed[@]}"; do
    path=$(ldd "$bin" | awk -v s="$soname" '$1 == s && $2 == "=>" {print $3}')
    [ -n "$path" ] || fail "the loader finds no $soname"
    owner=$(owner_of "$path")
    [ -n "$owner" ] || fail "no package owns $path ($soname)"
    needs "$owner" "$soname"
done
echo "ok: Depends names the owners of ${needed[*]}"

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
    owners=$(owner_of "$f")
    if [ -z "$owners" ] || ! grep -qxFf <(echo "$owners") <<<"$closure"; then
        missing+=("$f (${owners:-no package})")
    fi
done < "$mapped"
[ ${#missing[@]} -eq 0 ] || fail "loaded from outside the Depends closure: ${missing[*]}"
echo "ok: $(wc -l < "$mapped") mapped files, all from the dependency closure"

echo "== apt-get purge"
as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q gazoraschet
status=$(dpkg-query -W -f='${db:Status-Abbrev}' gazoraschet 2>/dev/null) || true
case "$status" in ''|un*|pn*) ;; *) fail "dpkg still has gazoraschet after purge: $status" ;; esac
[ ! -e /usr/bin/gazoraschet ] && [ ! -e "$installed_entry" ] && [ ! -e /usr/share/doc/gazoraschet ] \
    || fail "files left behind after purge"
echo "package: $(basename "$deb") built twice alike, validated, installed, started and purged"
