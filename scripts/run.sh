#!/usr/bin/env bash
# Installs what is missing, builds, and starts ZarvoClient.exe from the program folder under
# Wine against the scripted fake server running a demonstration session. With DISPLAY set the
# client opens on that display; otherwise it runs on a private Xvfb for a minute and leaves
# screenshots.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARVO_BUILD:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
. "$root/tests/harness/wine-env.sh" "$build"
tmp=$(mktemp -d)
cleanup() {
  [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

headless=""
if [ -z "${DISPLAY:-}" ]; then
  headless=1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$tmp/display")"
fi
"$root/tests/harness/wine-prefix.sh" "$build"

python3 "$root/tests/harness/fakeserver.py" "$root/tests/harness/demo.script" \
  --port-file "$tmp/port" --accept-timeout 600 &
server_pid=$!
for _ in $(seq 100); do [ -s "$tmp/port" ] && break; sleep 0.05; done
port=$(cat "$tmp/port")

# The client's settings beside the program: the scripted server on this machine and the
# saved log-in "demo"/"demo" (the password in the older scrambled form, which is still read).
ini="$ZARVO_BIN_DIR/ZarvoClient.ini"
password=$(python3 -c "print(''.join(chr(ord(c) ^ 0x5A) for c in 'demo'))")
printf '[GENERAL]\r\nCHOST=127.0.0.1\r\nCPORT=%s\r\nLOGIN=demo\r\nPASSWORD=%s\r\nNSAVE=1\r\n' \
  "$port" "$password" >"$ini"

cd "$ZARVO_BIN_DIR"
if [ -z "$headless" ]; then
  echo "ZarvoClient is starting on $DISPLAY; the demonstration server listens on 127.0.0.1:$port."
  wine ZarvoClient.exe -EMCS
else
  shots="$build/screenshots"
  mkdir -p "$shots"
  wine ZarvoClient.exe -EMCS >/dev/null 2>&1 &
  client_pid=$!
  for i in 1 2 3; do
    sleep 10
    import -display "$DISPLAY" -window root "$shots/demo-$i.png"
  done
  kill "$client_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  echo "No display: ZarvoClient ran on a private Xvfb. Screenshots are in $shots (demo-1.png to demo-3.png)."
fi
