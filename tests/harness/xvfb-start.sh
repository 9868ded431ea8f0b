#!/usr/bin/env bash
# Test-run fixture: the build's Wine prefix made once before the tests start (on a screen of its
# own), and the slots' screens and Wine servers kept between the programs of the run.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "$1"
"$here/xvfb-stop.sh" "$1" || true
if [ ! -f "$WINEPREFIX/zarvo-prefix-ready" ]; then
  tmp=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" </dev/null >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 200); do [ -s "$tmp/display" ] && break; sleep 0.05; done
  [ -s "$tmp/display" ] || { echo "Xvfb did not start"; exit 1; }
  DISPLAY=":$(cat "$tmp/display")" "$here/wine-prefix.sh" "$1"
  kill "$xvfb"
  rm -rf "$tmp"
fi
mkdir -p "$ZARVO_BUILD_DIR/slots"
touch "$ZARVO_BUILD_DIR/slots/keep"
echo "Wine prefix ready"
