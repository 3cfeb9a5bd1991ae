#!/usr/bin/env bash
# wine_prefix.sh DIR: makes DIR a 64-bit Wine prefix for the program. Wine has
# neither Times New Roman nor MS Sans Serif; the prefix draws them with their
# metric twins Liberation Serif and Liberation Sans (fonts-liberation), so that
# its screens compare with the Linux ones. Real Windows uses the real fonts.
set -euo pipefail
prefix=$(realpath -m "$1")
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No menu entries or file associations in the user's Linux desktop.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
mkdir -p "$prefix"
wineboot --init
key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
wine reg add "$key" /v "Times New Roman" /d "Liberation Serif" /f >/dev/null
wine reg add "$key" /v "MS Sans Serif" /d "Liberation Sans" /f >/dev/null
# Qt lists the fonts GDI enumerates, where substitutes do not appear; Wine's
# replacements list the twins under the design's names, as Windows has them.
key='HKCU\Software\Wine\Fonts\Replacements'
wine reg add "$key" /v "Times New Roman" /d "Liberation Serif" /f >/dev/null
wine reg add "$key" /v "MS Sans Serif" /d "Liberation Sans" /f >/dev/null
wineserver -w
