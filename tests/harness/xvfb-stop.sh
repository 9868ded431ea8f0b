#!/usr/bin/env bash
# Test-run fixture: stops the Wine server and the Xvfb of the run.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "$1"
wineserver -k 2>/dev/null || true
if [ -f "$ZARVO_BUILD_DIR/xvfb.pid" ]; then
  kill "$(cat "$ZARVO_BUILD_DIR/xvfb.pid")" 2>/dev/null || true
  rm -f "$ZARVO_BUILD_DIR/xvfb.pid" "$ZARVO_BUILD_DIR/xvfb.display"
fi
exit 0
