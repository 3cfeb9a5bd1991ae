#!/usr/bin/env bash
# The README's test command and the package check once more on the next Debian
# release (its compiler, Qt, lintian, AppStream and devscripts), in a fresh
# minimal root of it made from the package registry that this machine uses.
# The root, its mounts and the clone inside are removed afterwards, also when
# a step fails, so nothing stays on the machine.
#   trixie.sh [SUITE]   (default trixie)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
suite=${1:-trixie}
need_packages debootstrap git

mirror=$(debian_mirror)

root=$(as_root mktemp -d "${TMPDIR:-/tmp}/gazoraschet-$suite.XXXXXX")
mounts=()
cleanup() {
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        as_root umount "${mounts[i]}" 2>/dev/null || as_root umount -l "${mounts[i]}" || true
    done
    # Never remove through a mount that is still there (it would reach the
    # machine's own /dev or /sys).
    if findmnt -rn -o TARGET | grep -q "^$root/"; then
        echo "$suite: still mounted under $root, left in place" >&2
        return 1
    fi
    as_root rm -rf --one-file-system "$root"
}
trap cleanup EXIT

start=$(date +%s)
echo "== debootstrap $suite from $mirror into $root"
as_root debootstrap --variant=minbase --include=ca-certificates,git "$suite" "$root" "$mirror" \
    > "$root.log" 2>&1 || { tail -n 30 "$root.log" >&2; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
# No services start inside (dbus and friends are only installed there).
printf '#!/bin/sh\nexit 101\n' | as_root tee "$root/usr/sbin/policy-rc.d" >/dev/null
as_root chmod 755 "$root/usr/sbin/policy-rc.d"
as_root mount -t proc proc "$root/proc"; mounts+=("$root/proc")
for d in /sys /dev /dev/pts /dev/shm; do
    [ -d "$d" ] || continue
    as_root mkdir -p "$root$d"
    as_root mount --bind "$d" "$root$d"; mounts+=("$root$d")
done

# A clone of the commit under test; the scripts run as root there, and as
# root they build and test as the owner of the clone, root.
as_root git clone -q "$ROOT" "$root/root/gazoraschet"
echo "== $suite: ./scripts/test.sh, ./scripts/package.sh"
as_root chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
    bash -c 'cd /root/gazoraschet && ./scripts/test.sh && ./scripts/package.sh'
echo "$suite: test.sh and package.sh passed in $(( $(date +%s) - start )) s"
