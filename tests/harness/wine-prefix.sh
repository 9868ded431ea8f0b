#!/usr/bin/env bash
# Makes the Wine prefix of a build tree once: wine-prefix.sh <build dir>. Needs DISPLAY.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "$1"
# The mark is written last: a prefix that Wine made by itself, without the desktop, is set up again.
[ -f "$WINEPREFIX/zarvo-prefix-ready" ] && exit 0
timeout 300 wineboot -i </dev/null >/dev/null 2>&1
# A Wine desktop of the screen's size: windows get Wine's own frames and captions.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f </dev/null >/dev/null 2>&1
wineserver -w
touch "$WINEPREFIX/zarvo-prefix-ready"
