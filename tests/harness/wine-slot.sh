# Sourced by wine-run.sh after wine-env.sh: takes a free screen slot of the build tree and holds
# it while the calling shell lives. A slot is a screen of its own (Xvfb), a Wine prefix of its own
# (a copy of the build's prefix) and so a wineserver of its own: programs in different slots share
# no desktop, foreground window or focus, and run side by side.
# Sets DISPLAY, WINEPREFIX, ZARVO_SLOT_DIR and slot_fd (the lock, to be closed in children).
slots="$ZARVO_BUILD_DIR/slots"
mkdir -p "$slots"
slot=""
for n in $(seq 0 31); do
  exec {slot_fd}>"$slots/$n.lock"
  if flock -n "$slot_fd"; then slot=$n; break; fi
  exec {slot_fd}>&-
done
[ -n "$slot" ] || { echo "wine-run: no free screen slot"; exit 1; }
export ZARVO_SLOT_DIR="$slots/$slot"
mkdir -p "$ZARVO_SLOT_DIR"

# The slot's screen: started once and kept for the later programs of a test run.
if ! { [ -s "$ZARVO_SLOT_DIR/display" ] && kill -0 "$(cat "$ZARVO_SLOT_DIR/xvfb.pid" 2>/dev/null)" 2>/dev/null; }; then
  rm -f "$ZARVO_SLOT_DIR/display"
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$ZARVO_SLOT_DIR/display" \
    </dev/null >/dev/null 2>&1 {slot_fd}>&- &
  echo $! >"$ZARVO_SLOT_DIR/xvfb.pid"
  for _ in $(seq 200); do [ -s "$ZARVO_SLOT_DIR/display" ] && break; sleep 0.05; done
  [ -s "$ZARVO_SLOT_DIR/display" ] || { echo "wine-run: Xvfb did not start"; exit 1; }
fi
export DISPLAY=":$(cat "$ZARVO_SLOT_DIR/display")"
# X resources, as a desktop session's xrdb leaves them (the screen keeps them: -noreset). Without
# any, the X library reads the resource files again at each lookup, and Wine looks one up each
# time a font is selected.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Zarvo.tests:	1
"

# The build's prefix, made once under a lock, then copied into the slot.
if [ ! -f "$ZARVO_SLOT_DIR/prefix/zarvo-prefix-ready" ]; then
  ( flock 9; "$ZARVO_HARNESS_DIR/wine-prefix.sh" "$ZARVO_BUILD_DIR" ) 9>"$slots/template.lock" {slot_fd}>&-
  rm -rf "$ZARVO_SLOT_DIR/prefix" "$ZARVO_SLOT_DIR/prefix.new"
  cp -a "$WINEPREFIX" "$ZARVO_SLOT_DIR/prefix.new"
  mv "$ZARVO_SLOT_DIR/prefix.new" "$ZARVO_SLOT_DIR/prefix"
fi
export WINEPREFIX="$ZARVO_SLOT_DIR/prefix"
# In a test run the slot's Wine server stays up between programs.
[ -f "$slots/keep" ] && { setsid wineserver -p 900 </dev/null >/dev/null 2>&1 {slot_fd}>&- & }
