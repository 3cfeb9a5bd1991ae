#!/usr/bin/env bash
# The Debian source and binary packages as a distribution builds them, from
# debian/: the build dependencies from debian/control, dpkg-buildpackage twice
# in two folders (the two alike to the byte), lintian on the .changes, the
# program's hardening, autopkgtest on the built packages, and installing and
# purging them leaving nothing. The packages land in build-deb/one/.
set -euo pipefail
source "$(dirname "$0")/common.sh"
fail() { echo "package: $*" >&2; exit 1; }

need_packages dpkg-dev devscripts lintian autopkgtest binutils git man-db
echo "== build dependencies from debian/control"
(cd "$ROOT" && as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=600 build-dep -y -q ./)

out=$ROOT/build-deb
work=$(mktemp -d)
trap 'as_root rm -rf "$work"' EXIT
chmod 755 "$work"
as_owner rm -rf "$out"
as_owner mkdir -p "$out/one" "$out/two"

# The checkout's files as they are now, ignored ones (the build folders) left
# out, into folder $1. The two builds lie at different paths, which nothing in
# the packages may record; the folder itself is named as dpkg-source names an
# unpacked source, since the source archive holds that name.
export_tree() {
    as_owner mkdir -p "$1"
    (cd "$ROOT" && git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
        [ -e "$f" ] && printf '%s\0' "$f"
    done | as_owner tar --null -T - -cf - | (cd "$1" && as_owner tar -xf -))
}
version=$(dpkg-parsechangelog -l "$ROOT/debian/changelog" -S Version)
trees=("$out/one/gazoraschet-$version" "$out/two/src/gazoraschet-$version")
for tree in "${trees[@]}"; do
    export_tree "$tree"
    echo "== dpkg-buildpackage in $tree"
    (cd "$tree" && as_owner dpkg-buildpackage -us -uc)
done

echo "== two builds, two folders"
changes=$out/one/gazoraschet_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes
mapfile -t files < <(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* //p' "$changes" | grep -v '\.buildinfo$')
[ ${#files[@]} -ge 3 ] || fail "$changes lists too few files: ${files[*]}"
for f in "${files[@]}"; do
    cmp "$out/one/$f" "$out/two/src/$f" || fail "the two builds differ in $f"
    sha256sum "$out/one/$f"
done
echo "ok: ${#files[@]} files byte for byte the same"

deb=$out/one/gazoraschet_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb
dpkg-deb -x "$deb" "$work/tree"
echo "== lintian -I $changes"
# Lintian keeps its databases in TMPDIR and leaves them there.
tags=$(as_owner env TMPDIR="$work" lintian -I --tag-display-limit 0 "$changes") || true
echo "${tags:-no tags}"
# Two tags speak of the tools at hand more than of the package, and each is
# taken only where its condition holds; any other tag fails. Debian 12's
# lintian knows the policy only up to 4.6.2 and calls the package's later
# Standards-Version (the policy of its release date) newer than it knows.
standards=$(sed -n 's/^Standards-Version: //p' "$ROOT/debian/control")
tags=$(grep -vE "^W: gazoraschet source: newer-standards-version ${standards//./\\.} \(current is [0-9.]+\)$" <<<"$tags" || true)
# AppStream 1.0 warns of a component that links no web page; the project has
# none, and an invented address would be worse than none. Its tag is taken
# when that is all that the validator lintian ran finds in the package.
appstream_tag='^W: gazoraschet: appstream-metadata-validation-failed '
if grep -qE "$appstream_tag" <<<"$tags"; then
    findings=$({ appstreamcli validate-tree --no-net --explain "$work/tree" 2>&1 || true; } \
        | sed -nE 's/^ *[EWIP]: [^ ]+: ([a-z0-9-]+).*$/\1/p' | sort -u)
    if [ "$findings" = url-homepage-missing ]; then
        tags=$(grep -vE "$appstream_tag" <<<"$tags" || true)
        echo "ok: the appstream tag's only finding is url-homepage-missing"
    fi
fi
[ -z "$tags" ] || fail "lintian: $tags"
echo "ok: lintian finds nothing but what the tools at hand explain"

echo "== hardening-check"
bash "$ROOT/packaging/hardening_check.sh" "$work/tree/usr/bin/gazoraschet" \
    "$(echo "${trees[0]}"/obj-*/compile_commands.json)" || fail "hardening-check"

# Lintian reads the manual pages in a UTF-8 locale. The English page in the
# POSIX locale too (LANG unset, as su - leaves it): plain ASCII output, where
# a Cyrillic word would be a troff warning and a gap.
page="$work/tree/usr/share/man/man1/gazoraschet.1.gz"
page_text=$(env -u LANG -u LANGUAGE -u LC_ALL -u LC_CTYPE -u LC_MESSAGES MANWIDTH=80 man --warnings -l "$page" 2>&1) \
    || fail "man ${page#"$work/tree"} in the POSIX locale: $page_text"
odd='troff|warning:|\(\)'
! grep -qE "$odd" <<<"$page_text" || fail "man ${page#"$work/tree"} in the POSIX locale: $(grep -E "$odd" <<<"$page_text")"

# What the install and the purge may touch: the folders of the package's own
# files and the caches that triggers write beside them, and /usr/local. A
# file there that is new after the purge and that no package owns is left
# behind.
mapfile -t watched < <(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|; s|/$||' | xargs -n1 dirname | sort -u)
snapshot() {
    { for d in "${watched[@]}"; do [ -d "$d" ] && find "$d" -maxdepth 1; done
      find /usr/local; } | sort -u
}
# The tests' own dependencies first, so that the snapshot holds what they bring.
mapfile -t test_deps < <(sed -n '/^Depends:/,/^[A-Z]/p' "$ROOT/debian/tests/control" \
    | sed 's/^Depends://; /^[A-Z]/d; s/,/\n/g' | sed 's/^ *//; s/ *$//' | grep -v '^@' | grep . | sort -u)
need_packages "${test_deps[@]}"
before=$(snapshot)

echo "== autopkgtest"
# The null testbed is this machine: the tests install the packages here.
as_root env TMPDIR="$work" autopkgtest --output-dir "$work/autopkgtest" "$changes" -- null \
    || fail "autopkgtest"

echo "== apt-get purge"
as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q gazoraschet
status=$(dpkg-query -W -f='${db:Status-Abbrev}' gazoraschet 2>/dev/null) || true
case "$status" in ''|un*|pn*) ;; *) fail "dpkg still has gazoraschet after purge: $status" ;; esac
left=()
while read -r f; do
    dpkg-query -S "$f" >/dev/null 2>&1 || left+=("$f")
done < <(comm -13 <(echo "$before") <(snapshot))
[ ${#left[@]} -eq 0 ] || fail "left behind after purge: ${left[*]}"
echo "package: $(cd "$out/one" && ls ./*.deb ./*.dsc | tr '\n' ' ')built twice alike, lintian-clean, tested, installed and purged"
