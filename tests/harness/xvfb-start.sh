#!/usr/bin/env bash
# Test-run fixture: one Xvfb for all tests, and the Wine prefix made once before they start.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "$1"
"$here/xvfb-stop.sh" "$1" || true
rm -f "$ZARVO_BUILD_DIR/xvfb.display"
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ZARVO_BUILD_DIR/xvfb.display" \
  </dev/null >/dev/null 2>&1 &
echo $! >"$ZARVO_BUILD_DIR/xvfb.pid"
for _ in $(seq 200); do [ -s "$ZARVO_BUILD_DIR/xvfb.display" ] && break; sleep 0.05; done
[ -s "$ZARVO_BUILD_DIR/xvfb.display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$ZARVO_BUILD_DIR/xvfb.display")"
echo "Xvfb on $DISPLAY"
# The prefix, made once, then one wineserver for the whole run.
"$here/wine-prefix.sh" "$1"
setsid wineserver -p 900 </dev/null >/dev/null 2>&1 &
