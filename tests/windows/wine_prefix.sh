#!/usr/bin/env bash
# wine_prefix.sh DIR: makes DIR a 64-bit Wine prefix for the program, with the
# fonts as Windows has them. Wine's own "MS Sans Serif" is the raster font of
# Windows (fonts-wine), and stays. The outline fonts the design is drawn in
# on Windows, Times New Roman and Microsoft Sans Serif, Wine lacks; the
# prefix lists their metric twins Liberation Serif and Liberation Sans
# (fonts-liberation) under those names, which Qt then finds as it finds the
# real ones on Windows. Only the glyphs' drawing differs from Windows.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_env.sh"
prefix=$(realpath -m "$1")
export WINEPREFIX=$prefix WINEARCH=win64
wine_private_tmp
trap 'wine_end "$prefix"' EXIT
mkdir -p "$prefix"
wineboot --init
# Qt lists the fonts GDI enumerates, where font substitutes do not appear;
# Wine's replacements are enumerated under the name replaced.
key='HKCU\Software\Wine\Fonts\Replacements'
wine reg add "$key" /v "Times New Roman" /d "Liberation Serif" /f >/dev/null
wine reg add "$key" /v "Microsoft Sans Serif" /d "Liberation Sans" /f >/dev/null
wineserver -w
