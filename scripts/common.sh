# Shared set-up for the run and test commands: Debian packages, locales,
# and building as the owner of the source tree (never leaving root-owned
# files in a user's checkout).
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Runs a command as the user who owns the checkout.
as_owner() {
    local owner
    owner=$(stat -c %U "$ROOT")
    if [ "$(id -u)" -eq 0 ] && [ "$owner" != root ]; then
        runuser -u "$owner" -- "$@"
    else
        "$@"
    fi
}

# Installs whichever of the named Debian packages are missing.
need_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        if [ "$(id -u)" -eq 0 ]; then
            echo "Installing as root: ${missing[*]}"
        else
            echo "Installing through sudo: ${missing[*]}"
        fi
        # Waits for another package manager (an unattended upgrade, a
        # software centre) instead of failing at once on its lock.
        as_root apt-get -o DPkg::Lock::Timeout=600 update -q
        as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}"
    fi
}

# Generates the named UTF-8 locales if the system lacks them.
need_locales() {
    local l changed=0
    for l in "$@"; do
        if ! locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8"; then
            as_root sed -i "s/^# *\(${l} UTF-8\)/\1/" /etc/locale.gen
            grep -q "^${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
            changed=1
        fi
    done
    if [ $changed -eq 1 ]; then as_root locale-gen; fi
}

# What the program's build needs, the fonts it draws with and Qt's own
# translations, which it opens at its start. The Debian package's build takes
# its own from debian/control.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev fonts-liberation qt6-translations-l10n)
# Everything the tests build and run with: GoogleTest, the locales they run
# under, a real X server for the pixel checks, the picture generator's JPEG
# library, Qt SVG and fonts, a headless Wayland compositor with Qt's Wayland plug-in
# for the screens as users see them there, and for the start-up checks and
# the desktop pixel checks a window manager, window lookup, the D-Bus session
# tools (with the X11 bus autostart that a program must not trigger) and a
# screen reader's AT-SPI client library.
TEST_PACKAGES=("${BUILD_PACKAGES[@]}" libgtest-dev locales xvfb xauth imagemagick
    libjpeg-dev qt6-svg-dev fonts-dejavu-core fonts-dejavu-extra
    openbox xdotool dbus dbus-x11 at-spi2-core python3-gi gir1.2-atspi-2.0
    weston qt6-wayland)

# The first Debian archive among this machine's apt sources, one-line or
# deb822; the security archive and third-party registries are not it.
debian_mirror() {
    local mirror
    mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
            2>/dev/null | awk '
        /^[[:space:]]*#/ { next }
        $1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z+]+:\/\//) { print $i; break } }
        $1 == "URIs:" { for (i = 2; i <= NF; i++) print $i }' \
        | grep -E '/debian/?$' | head -n 1) || true
    echo "${mirror:-http://deb.debian.org/debian}"
}
