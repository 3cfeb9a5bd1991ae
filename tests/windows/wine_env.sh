# Sourced by every script here that starts Wine: no Windows debug chatter,
# and no menu entries or file associations in the user's Linux desktop from
# Wine's menu builder, nor .NET or Gecko installers asked for, whatever the
# caller set besides.
export WINEDEBUG=${WINEDEBUG:--all}
case ";${WINEDLLOVERRIDES:-};" in
    *";winemenubuilder.exe=d;"*) ;;
    *) export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}" ;;
esac

# Debian's Wine keeps each server's socket folder in $TMPDIR/wine-XXXXXX and
# leaves it there when the server ends; a prefix remembers only the folder's
# name. So every Wine run here has a private TMPDIR, made by the outermost
# script and removed by it once the servers have ended: nothing is left in
# /tmp. The scripts it runs find it in GAZ_WINE_TMP and use the same one, as
# a prefix's server and its programs must.
wine_private_tmp() {
    if [ -z "${GAZ_WINE_TMP:-}" ] || [ ! -d "$GAZ_WINE_TMP" ]; then
        GAZ_WINE_TMP=$(mktemp -d "${TMPDIR:-/tmp}/gazoraschet-wine.XXXXXX")
        GAZ_WINE_TMP_OWNER=$$
        export GAZ_WINE_TMP
    fi
    export TMPDIR=$GAZ_WINE_TMP
}

# Ends the server of the prefix named (if any), waiting for it; then, in the
# script that made the private TMPDIR, removes that.
wine_end() {
    if [ -n "${1:-}" ] && [ -d "$1" ]; then
        WINEPREFIX=$1 wineserver -k 2>/dev/null || true
        WINEPREFIX=$1 wineserver -w 2>/dev/null || true
    fi
    if [ "${GAZ_WINE_TMP_OWNER:-}" = "$$" ]; then
        rm -rf "$GAZ_WINE_TMP"
    fi
}
