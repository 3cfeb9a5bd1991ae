#!/usr/bin/env bash
# The README's commands as a newcomer meets them, on a fresh Debian release:
# in a minimal root made from the package registry that this machine uses,
# with nothing but git and sudo installed, an ordinary user with sudo rights
# clones the project and runs the README's build, install and package
# commands (.ci/readme_install.sh), ./scripts/test.sh and ./scripts/package.sh.
# Whatever they need they install themselves, through sudo. The root, its
# mounts, its processes and the user in it are removed afterwards, also when a
# step fails, so nothing stays on the machine.
#   fresh_root.sh SUITE [package-first]   (SUITE: bookworm, trixie, ...)
# package-first runs package.sh before the README's commands, so that the
# package builds with no more than debian/control's build dependencies.
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
suite=$1 order=${2:-}
user=newcomer
need_packages debootstrap git

mirror=$(debian_mirror)

root=$(as_root mktemp -d "${TMPDIR:-/tmp}/gazoraschet-$suite.XXXXXX")
# The root's / as any system's, which its users may enter.
as_root chmod 755 "$root"
mounts=()
cleanup() {
    local i p
    # Whatever still runs inside the root (an X server, a bus) holds its
    # mounts; only processes whose root is this one are ended.
    for p in /proc/[0-9]*; do
        [ "$(as_root readlink "$p/root" 2>/dev/null)" = "$root" ] && as_root kill -KILL "${p#/proc/}" 2>/dev/null
    done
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
trap "exit 1" INT TERM

start=$(date +%s)
echo "== debootstrap $suite from $mirror into $root"
as_root debootstrap --variant=minbase --include=ca-certificates,git,sudo "$suite" "$root" "$mirror" \
    > "$root.log" 2>&1 || { tail -n 30 "$root.log" >&2; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
# No services start inside (dbus and friends are only installed there).
printf '#!/bin/sh\nexit 101\n' | as_root tee "$root/usr/sbin/policy-rc.d" >/dev/null
as_root chmod 755 "$root/usr/sbin/policy-rc.d"
as_root mount -t proc proc "$root/proc"; mounts+=("$root/proc")
for d in /sys /dev /dev/pts; do
    as_root mount --bind "$d" "$root$d"; mounts+=("$root$d")
done
# Shared memory of the root's own, so that its X servers leave nothing in
# the machine's.
as_root mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"; mounts+=("$root/dev/shm")

# The machine's name resolves inside, as on an installed system (sudo asks).
echo "127.0.1.1 $(hostname)" | as_root tee -a "$root/etc/hosts" >/dev/null
# The user, and its sudo right, exist only inside the root.
in_root() { as_root chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb "$@"; }
in_root useradd --create-home --shell /bin/bash "$user"
echo "$user ALL=(ALL) NOPASSWD: ALL" | as_root tee "$root/etc/sudoers.d/$user" >/dev/null
as_root chmod 440 "$root/etc/sudoers.d/$user"
# The commit under test, as a repository that the user may read (git serves
# no clone from a repository of another owner).
as_root git clone -q --bare --no-hardlinks "$ROOT" "$root/srv/gazoraschet.git"
in_root chown -R "$user:" /srv/gazoraschet.git
prepared=$(date +%s)
echo "$suite: root and user ready in $((prepared - start)) s"

step() {
    local name=$1 t0
    shift
    t0=$(date +%s)
    echo "== $suite, as $user: $name"
    in_root runuser --login "$user" -c "$*"
    echo "$suite: $name passed in $(( $(date +%s) - t0 )) s"
}
step "git clone" git clone -q /srv/gazoraschet.git gazoraschet
[ "$order" != package-first ] || step ./scripts/package.sh "cd gazoraschet && ./scripts/package.sh"
step "the README's build, install and package commands" bash gazoraschet/.ci/readme_install.sh
step ./scripts/test.sh "cd gazoraschet && ./scripts/test.sh"
[ "$order" = package-first ] || step ./scripts/package.sh "cd gazoraschet && ./scripts/package.sh"
echo "$suite: all passed in $(( $(date +%s) - start )) s"
