#!/usr/bin/env bash
# Test-run fixture: stops the Wine servers and screens of the slots.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "$1"
rm -f "$ZARVO_BUILD_DIR/slots/keep"
for dir in "$ZARVO_BUILD_DIR"/slots/*/; do
  [ -d "$dir" ] || continue
  WINEPREFIX="${dir}prefix" wineserver -k 2>/dev/null || true
  [ -f "${dir}xvfb.pid" ] && kill "$(cat "${dir}xvfb.pid")" 2>/dev/null
  rm -f "${dir}xvfb.pid" "${dir}display"
done
exit 0
