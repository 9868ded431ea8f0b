#!/usr/bin/env bash
# Makes the Wine prefix of a build tree once: wine-prefix.sh <build dir>. Needs DISPLAY.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "$1"
# The mark is written last: a prefix that Wine made by itself, without the desktop, is set up again.
[ -f "$WINEPREFIX/zarvo-prefix-ready" ] && exit 0
log="$ZARVO_BUILD_DIR/wine-prefix.log"
: >"$log"
# Runs one step with its output and Wine's errors in the log; a failed step is told with its status
# and output.
step() {
  local status=0
  WINEDEBUG=-all,err+all "$@" </dev/null >>"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "wine-prefix: \"$*\" ended with status $status; its output:"
    tail -n 40 "$log"
    exit 1
  fi
}
step timeout 300 wineboot -i
# A Wine desktop of the screen's size: windows get Wine's own frames and captions.
step wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
step wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f
wineserver -w
touch "$WINEPREFIX/zarvo-prefix-ready"
