#!/usr/bin/env bash
# Runs one Windows test program under Wine: wine-run.sh <build dir> <program> [args...]
# Uses the Xvfb of the test run when one is up, starts a private one otherwise, and gives
# the program a control port of the scripted fake server (ZARVO_FAKESERVER_CONTROL) and an
# HTTP file server serving the folder ZARVO_FILESERVER_ROOT on ZARVO_FILESERVER_PORT.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "$1"
shift

cleanup() {
  [ -n "${fake_pid:-}" ] && kill "$fake_pid" 2>/dev/null
  [ -n "${files_pid:-}" ] && kill "$files_pid" 2>/dev/null
  [ -n "${own_xvfb:-}" ] && kill "$own_xvfb" 2>/dev/null
  rm -rf "${tmp:-}"
}
trap cleanup EXIT
tmp=$(mktemp -d)

if [ -f "$ZARVO_BUILD_DIR/xvfb.display" ] && kill -0 "$(cat "$ZARVO_BUILD_DIR/xvfb.pid" 2>/dev/null)" 2>/dev/null; then
  export DISPLAY=":$(cat "$ZARVO_BUILD_DIR/xvfb.display")"
elif [ -z "${DISPLAY:-}" ]; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
  own_xvfb=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$tmp/display")"
fi

"$here/wine-prefix.sh" "$ZARVO_BUILD_DIR"

python3 "$here/fakeserver.py" --control --port-file "$tmp/control" >/dev/null 2>&1 &
fake_pid=$!
for _ in $(seq 100); do [ -s "$tmp/control" ] && break; sleep 0.05; done
export ZARVO_FAKESERVER_CONTROL="$(cat "$tmp/control")"

export ZARVO_FILESERVER_ROOT="$tmp/files"
python3 "$here/fileserver.py" --root "$ZARVO_FILESERVER_ROOT" --port-file "$tmp/files.port" >/dev/null 2>&1 &
files_pid=$!
for _ in $(seq 100); do [ -s "$tmp/files.port" ] && break; sleep 0.05; done
export ZARVO_FILESERVER_PORT="$(cat "$tmp/files.port")"

mkdir -p "$ZARVO_BUILD_DIR/screenshots"
# Wine's helper processes may outlive the program: they must not hold the caller's output open.
timeout -k 5 900 wine "$@" </dev/null >"$tmp/output" 2>&1
rc=$?
cat "$tmp/output"
[ $rc = 124 ] && echo "wine-run: the program was stopped after 900 s"
exit $rc
