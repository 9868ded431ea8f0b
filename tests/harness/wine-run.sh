#!/usr/bin/env bash
# Runs one Windows test program under Wine: wine-run.sh <build dir> <program> [args...]
# Takes a free screen slot (wine-slot.sh), and gives the program a control port of the scripted
# fake server (ZARVO_FAKESERVER_CONTROL), the port of the slot screen's pointer helper
# (ZARVO_POINTER_PORT) and an HTTP file server serving the folder ZARVO_FILESERVER_ROOT on
# ZARVO_FILESERVER_PORT.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "$1"
shift

cleanup() {
  [ -n "${fake_pid:-}" ] && kill "$fake_pid" 2>/dev/null
  [ -n "${files_pid:-}" ] && kill "$files_pid" 2>/dev/null
  [ -n "${pointer_pid:-}" ] && kill "$pointer_pid" 2>/dev/null
  [ -n "${holder_pid:-}" ] && kill "$holder_pid" 2>/dev/null
  # Outside a test run the slot's screen and Wine server go with the program.
  if [ -n "${ZARVO_SLOT_DIR:-}" ] && [ ! -f "$ZARVO_BUILD_DIR/slots/keep" ]; then
    wineserver -k 2>/dev/null
    kill "$(cat "$ZARVO_SLOT_DIR/xvfb.pid" 2>/dev/null)" 2>/dev/null
    rm -f "$ZARVO_SLOT_DIR/display" "$ZARVO_SLOT_DIR/xvfb.pid"
  fi
  rm -rf "${tmp:-}"
}
trap cleanup EXIT
tmp=$(mktemp -d)

. "$here/wine-slot.sh"

python3 "$here/fakeserver.py" --control --port-file "$tmp/control" >/dev/null {slot_fd}>&- &
fake_pid=$!
for _ in $(seq 100); do [ -s "$tmp/control" ] && break; sleep 0.05; done
export ZARVO_FAKESERVER_CONTROL="$(cat "$tmp/control")"

python3 "$here/xpointer.py" --port-file "$tmp/pointer" </dev/null >"$tmp/pointer.log" 2>&1 {slot_fd}>&- &
pointer_pid=$!
for _ in $(seq 100); do [ -s "$tmp/pointer" ] && break; sleep 0.05; done
[ -s "$tmp/pointer" ] || { echo "wine-run: the pointer helper did not start:"; cat "$tmp/pointer.log"; exit 1; }
export ZARVO_POINTER_PORT="$(cat "$tmp/pointer")"

export ZARVO_FILESERVER_ROOT="$tmp/files"
python3 "$here/fileserver.py" --root "$ZARVO_FILESERVER_ROOT" --port-file "$tmp/files.port" >/dev/null 2>&1 {slot_fd}>&- &
files_pid=$!
for _ in $(seq 100); do [ -s "$tmp/files.port" ] && break; sleep 0.05; done
export ZARVO_FILESERVER_PORT="$(cat "$tmp/files.port")"

# The slot's desktop, held up while the program runs (desktop_holder.exe). Wine's start of the
# desktop process fails now and then on a loaded machine, and every window of the program that
# started it then fails to be made. A desktop that did not start is started once more, with a line
# that says so; a second failure ends the run here.
holder="$ZARVO_BUILD_DIR/tests/desktop_holder.exe"
hold_desktop() {
  : >"$tmp/holder.out"
  WINEDEBUG=-all,err+all wine "$holder" </dev/null >"$tmp/holder.out" 2>&1 {slot_fd}>&- &
  holder_pid=$!
  for _ in $(seq 600); do
    grep -q '^ready' "$tmp/holder.out" && return 0
    kill -0 "$holder_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$holder_pid" 2>/dev/null
  wait "$holder_pid" 2>/dev/null
  holder_pid=""
  return 1
}
if [ -f "$holder" ] && ! hold_desktop; then
  echo "wine-run: the emulator's desktop did not start; started once more. The holder's output:"
  cat "$tmp/holder.out"
  hold_desktop || { echo "wine-run: the emulator's desktop did not start again:"; cat "$tmp/holder.out"; exit 1; }
fi

mkdir -p "$ZARVO_BUILD_DIR/screenshots"
# Wine's helper processes may outlive the program: they must not hold the caller's output open,
# nor the slot's lock. The program's output is passed on as it comes, so that a program stopped
# for its time has told what it did.
: >"$tmp/output"
timeout -k 5 900 wine "$@" </dev/null >"$tmp/output" 2>&1 {slot_fd}>&- &
program_pid=$!
tail -s 0.2 -n +1 -f --pid="$program_pid" "$tmp/output" {slot_fd}>&-
wait "$program_pid"
rc=$?
[ $rc = 124 ] && echo "wine-run: the program was stopped after 900 s"
exit $rc
