#!/usr/bin/env bash
# Builds ГАЗОРАСЧЕТ for 64-bit Windows from Debian: Qt for Windows once into a
# cache outside the checkout, then the program and its tests with MinGW-w64,
# the tests under Wine on an X server of its own, the NSIS installer
# build-windows/gazoraschet-<version>-win64.exe, and a silent install check.
#
#   scripts/windows.sh           everything
#   scripts/windows.sh qt        only the Qt for Windows cache
#
# JOBS sets the parallel jobs (default: all cores); QT_CACHE the Qt folder.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$ROOT/tests/windows/wine_env.sh"

WIN_PACKAGES=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis dpkg-dev
    cmake ninja-build qt6-base-dev qt6-base-dev-tools libgtest-dev
    qt6-translations-l10n xvfb xauth openbox xdotool x11-utils imagemagick fonts-liberation locales)

JOBS=${JOBS:-$(nproc)}
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
BUILD=$ROOT/build-windows

# Only what the program and its tests use: Core, Gui, Widgets, Test, the
# Windows platform plug-in with its style, PNG and JPEG reading. Qt 6.4's
# Windows plug-in needs OpenGL, and Debian's source lacks the tablet header.
QT_OPTIONS=(
    -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
    -DFEATURE_tabletevent=OFF -DINPUT_opengl=desktop -DFEATURE_opengl_dynamic=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_testlib=ON -DFEATURE_widgets=ON
    -DFEATURE_png=ON -DFEATURE_jpeg=ON -DFEATURE_freetype=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_doubleconversion=OFF
)

MINGW_CXX=x86_64-w64-mingw32-g++-posix

# The installed version of a Debian package, fit for a folder name.
package_version() {
    dpkg-query -W -f='${Version}' "$1" | tr ':~' '_-'
}

# The Qt cache is made anew when anything that shapes it changes: Qt's full
# Debian version (a new revision carries other patches), the MinGW compiler,
# and the build steps themselves.
qt_prefix() {
    local hash
    hash=$({ printf '%s\n' "${QT_OPTIONS[@]}"; cat "$TOOLCHAIN"; "$MINGW_CXX" --version | head -1
            declare -f qt_source_line fetch_qt_source build_qt; } | sha256sum | cut -c1-12)
    echo "${QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gazoraschet/qt-$(package_version qt6-base-dev)-mingw-$(package_version g++-mingw-w64-x86-64-posix)-win64-$hash}"
}

# The deb-src line of the archive and suite the installed qt6-base-dev came
# from (a point release, updates or security), else the release's main suite.
qt_source_line() {
    local version
    version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    apt-cache madison qt6-base-dev | awk -F' *[|] *' -v v="$version" '
        $2 == v && $3 ~ /^https?:\/\// && $3 ~ / Packages$/ {
            split($3, f, " "); n = split(f[2], p, "/"); suite = p[1]
            for (i = 2; i < n; i++) suite = suite "/" p[i]
            print "deb-src " f[1] " " suite " " p[n]; exit
        }' | grep . ||
        echo "deb-src $(debian_mirror) $(. /etc/os-release && echo "$VERSION_CODENAME") main"
}

# Debian's own Qt source, the same version as the host's Qt tools, fetched
# through a sources list of this script's own (the user's stays untouched).
fetch_qt_source() {
    local dest=$1 apt_dir
    apt_dir=$(mktemp -d)
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    qt_source_line >"$apt_dir/sources.list"
    echo "Qt source from: $(cat "$apt_dir/sources.list")"
    local apt_opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
        -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
    apt-get "${apt_opts[@]}" update -q
    mkdir -p "$dest"
    (cd "$dest" && apt-get "${apt_opts[@]}" source -q "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)")
    rm -rf "$apt_dir"
}

build_qt() {
    local prefix work src
    prefix=$(qt_prefix)
    if [ -f "$prefix/.complete" ]; then
        echo "Qt for Windows: $prefix (cached)"
        return
    fi
    work="$prefix.work"
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    fetch_qt_source "$work/src"
    src=$(find "$work/src" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
    cmake -S "$src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -print-multiarch)/cmake" \
        "${QT_OPTIONS[@]}"
    cmake --build "$work/build" --parallel "$JOBS"
    cmake --install "$work/build"
    # The LGPL's texts and the notices of the libraries inside Qt, which the
    # installer ships beside the DLLs.
    mkdir -p "$prefix/licenses"
    cp "$src/LICENSES/LGPL-3.0-only.txt" "$src/LICENSES/GPL-3.0-only.txt" "$src/debian/copyright" \
        "$prefix/licenses/"
    dpkg-query -W -f='qt6-base ${Version}\n' qt6-base-dev >"$prefix/licenses/source-version"
    rm -rf "$work"
    touch "$prefix/.complete"
    echo "Qt for Windows: $prefix (built)"
}

seconds_since() { echo $(( $(date +%s) - $1 )); }

build_program() {
    local prefix=$1
    cmake -S "$ROOT" -B "$BUILD" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DCMAKE_BUILD_TYPE=Release
    cmake --build "$BUILD" --parallel "$JOBS"
}

# The tests under Wine, once in each test's own regional setting (Russian
# unless the test names English) and once with every test in English.
run_tests() {
    local prefix_dir=$BUILD/wine-prefix
    if [ ! -f "$prefix_dir/.ready" ]; then
        rm -rf "$prefix_dir"
        "$ROOT/tests/windows/wine_prefix.sh" "$prefix_dir"
        touch "$prefix_dir/.ready"
    fi
    local lang name status=0
    for lang in "" en_US.UTF-8; do
        name=${lang:-"each test's own, Russian unless it names English"}
        echo "== Tests under Wine, regional setting: $name"
        # wine_desktop.sh ends the prefix's server after the run.
        GAZ_WINE_LANG=$lang GAZ_WINEPREFIX=$prefix_dir "$ROOT/tests/windows/wine_desktop.sh" \
            ctest --test-dir "$BUILD" --output-on-failure --parallel "$JOBS" || status=1
    done
    return $status
}

owner_steps() {
    local t0 t prefix installer
    t0=$(date +%s)
    # Every Wine run below shares one private TMPDIR, removed at the end.
    wine_private_tmp
    trap 'wine_end "$BUILD/wine-prefix"' EXIT
    t=$t0
    build_qt
    echo "== Qt for Windows: $(seconds_since "$t") s"
    [ "${1:-}" = qt ] && return
    prefix=$(qt_prefix)
    t=$(date +%s)
    build_program "$prefix"
    echo "== Program and tests built: $(seconds_since "$t") s"
    t=$(date +%s)
    (cd "$BUILD" && cpack -G NSIS)
    installer=$(ls "$BUILD"/gazoraschet-*-win64.exe)
    echo "== Installer: $installer ($(du -k "$installer" | cut -f1) KiB, $(seconds_since "$t") s)"
    t=$(date +%s)
    local status=0
    run_tests || status=1
    echo "== Tests: $(seconds_since "$t") s"
    t=$(date +%s)
    "$ROOT/tests/windows/wine_desktop.sh" "$ROOT/tests/windows/install_check.sh" "$installer" || status=1
    echo "== Install check: $(seconds_since "$t") s"
    echo "== Total: $(seconds_since "$t0") s"
    return $status
}

main() {
    need_packages "${WIN_PACKAGES[@]}"
    need_locales ru_RU.UTF-8 en_US.UTF-8
    case "${1:-all}" in
        all|qt)
            # The rest runs as the owner of the checkout, with the owner's
            # own cache folder.
            local home
            home=$(getent passwd "$(stat -c %U "$ROOT")" | cut -d: -f6)
            as_owner env HOME="$home" "$0" _owner "${1:-all}" ;;
        _owner) owner_steps "${2:-all}" ;;
        *) echo "usage: $0 [qt]" >&2; exit 2 ;;
    esac
}

main "$@"
