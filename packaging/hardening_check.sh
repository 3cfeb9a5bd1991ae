#!/usr/bin/env bash
# hardening-check on a built program, with the two findings that do not apply
# to it taken apart and explained. Used on the distribution-style package
# (scripts/package.sh) and on the package the README's commands make.
#   hardening_check.sh PROGRAM COMPILE_COMMANDS_JSON
set -euo pipefail
bin=$1 commands_json=$2
fail() { echo "hardening check: $*" >&2; exit 1; }

opts=(--nocfprotection)
# Branch protection is an arm64 feature, checked by devscripts 2.25 and later
# on every architecture; the earlier ones have no option for it.
help=$(hardening-check --help 2>&1 || true)
if grep -q -- --nobranchprotection <<<"$help"; then
    opts+=(--nobranchprotection)
fi
if hardening-check "${opts[@]}" "$bin"; then
    exit 0
fi
# Fortify can show only in calls of glibc's checked functions. The program
# prints nothing and copies memory only through the C++ library and Qt,
# whose built-in memcpy into heap buffers of unknown size glibc cannot
# check, so hardening-check finds only unprotected memcpy, memmove and
# memset and says "no". That verdict alone is taken, when every file was
# compiled with _FORTIFY_SOURCE and every other line passes.
hardening-check "${opts[@]}" --nofortify "$bin" >/dev/null || fail "$bin"
unprotected=$({ hardening-check -v "${opts[@]}" "$bin" || true; } | sed -n 's/^\tunprotected: //p' | sort -u)
others=$(grep -vxE 'memcpy|memmove|memset' <<<"$unprotected" || true)
[ -z "$others" ] || fail "unprotected calls of $others"
commands=$(grep -c '"command":' "$commands_json")
# The level a file was compiled with is the last one its command defines.
fortified=$(grep '"command":' "$commands_json" | while read -r line; do
    level=$(grep -oE -- '-[UD]_FORTIFY_SOURCE(=[0-9])?' <<<"$line" | tail -n 1 || true)
    case "$level" in -D_FORTIFY_SOURCE=[1-9]) echo "$level" ;; esac
done | sort | uniq -c)
count=$(awk '{ n += $1 } END { print n + 0 }' <<<"$fortified")
[ "$commands" -eq "$count" ] || fail "$((commands - count)) of $commands files compiled without _FORTIFY_SOURCE"
echo "ok: all $commands files compiled with $(awk '{ print $2 }' <<<"$fortified" | tr '\n' ' '); only $(tr '\n' ' ' <<<"$unprotected")unprotected"
