#!/usr/bin/env bash
# Installs what is missing, builds, and starts ZarvoClient.exe from the program folder under
# Wine against the scripted fake server running a demonstration session. With DISPLAY set the
# client opens on that display; otherwise the demonstration's test program plays it on a private
# screen, as a user would, and leaves screenshots of each stage.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARVO_BUILD:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
. "$root/tests/harness/wine-env.sh" "$build"
tmp=$(mktemp -d)
cleanup() {
  [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  # No one at the keyboard: the demonstration's test program plays it in a client folder of its
  # own, on a screen of its own (the test wrapper's), with the mouse and keys, as the user would.
  shots="$build/screenshots"
  if ! "$root/tests/harness/wine-run.sh" "$build" "$build/tests/e2e_demo_tests.exe" >"$tmp/played" 2>&1; then
    cat "$tmp/played"
    exit 1
  fi
  echo "No display: the demonstration was played on a private screen. Screenshots are in $shots:"
  echo "demo-session-lobby.png, -chess.png, -mate.png, then the Preferans table's -pref-conventions.png,"
  echo "-pref-bidding.png, -pref-call.png, -pref-trick.png, -pref-sheet.png and -pref-end.png, then the"
  echo "tables browser's -rooms.png and -tables.png."
  exit 0
fi
"$root/tests/harness/wine-prefix.sh" "$build"

python3 "$root/tests/harness/fakeserver.py" "$root/tests/harness/demo.script" \
  --port-file "$tmp/port" --accept-timeout 600 &
server_pid=$!
for _ in $(seq 100); do [ -s "$tmp/port" ] && break; sleep 0.05; done
port=$(cat "$tmp/port")

# The demonstration runs from a copy of the program folder with club pictures and titles (the
# build's folder carries none), and the client's settings beside the program: the scripted
# server on this machine and the saved log-in "demo"/"demo" (the password in the older scrambled
# form, which is still read).
demo="$build/demo"
rm -rf "$demo"
mkdir -p "$demo"
cp -r "$ZARVO_BIN_DIR/." "$demo/"
python3 - "$demo" <<'PY'
import os, struct, sys
folder = sys.argv[1]
clubs = {"PREF": ("Преферанс", (200, 60, 40)), "CHESS": ("Шахматы", (60, 100, 200)), "BG": ("Нарды", (60, 160, 60))}
width, height = 80, 56
for club, (title, colour) in clubs.items():
    light = tuple(min(255, c + 90) for c in colour)
    dark = tuple(c // 2 for c in colour)
    rows = []
    for y in range(height):
        row = b""
        for x in range(width):
            edge = x < 2 or y < 2 or x >= width - 2 or y >= height - 2
            disc = ((x - 39.5) / 20) ** 2 + ((y - 27.5) / 20) ** 2 <= 1
            r, g, b = dark if edge else light if disc else colour
            row += bytes((b, g, r))
        rows.append(row)
    pixels = b"".join(rows)  # bottom-up; the picture is symmetric
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    os.makedirs(os.path.join(folder, club, "img"), exist_ok=True)
    with open(os.path.join(folder, club, "img", "in.bmp"), "wb") as f:
        f.write(header + info + pixels)
with open(os.path.join(folder, "Keywords.key"), "wb") as f:
    f.write(("[__CLUBS__]\r\n" + "".join("%s=%s\r\n" % (c, t) for c, (t, _) in clubs.items())).encode("cp1251"))
PY
ini="$demo/ZarvoClient.ini"
password=$(python3 -c "print(''.join(chr(ord(c) ^ 0x5A) for c in 'demo'))")
printf '[GENERAL]\r\nCHOST=127.0.0.1\r\nCPORT=%s\r\nLOGIN=demo\r\nPASSWORD=%s\r\nNSAVE=1\r\n' \
  "$port" "$password" >"$ini"

cd "$demo"
echo "ZarvoClient is starting on $DISPLAY; the demonstration server listens on 127.0.0.1:$port."
wine ZarvoClient.exe -EMCS
