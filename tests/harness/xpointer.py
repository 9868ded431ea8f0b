#!/usr/bin/env python3
"""The test programs' mouse and keyboard: moves the X pointer, presses its buttons and the keys
through the X server's XTEST extension, as a physical mouse and keyboard do, so that Wine takes the
input from the X server like a user's. Input injected inside Wine needs Wine to warp the X pointer,
which it now and then refuses; the next X event then puts Wine's pointer back where the X pointer
was. A key held inside Wine alone (Ctrl of Ctrl+R) is let go as soon as Wine reads the X server's
keys again, on the next change of the X focus or of the window under the pointer. The X focus
follows Wine's activation in its own time: until it reaches the active window, the X server's keys
go to the window it is still in.

Serves one test program at a time on 127.0.0.1, a line a request, each answered once the X
server has processed it:
  MOVE <x> <y>            the pointer to the point of the Wine desktop       -> OK
  PRESS <button>          button 1 (left), 2 (middle) or 3 (right) pressed   -> OK
  RELEASE <button>        the button released                                -> OK
  WHERE                   where the X pointer is, in the desktop's points    -> AT <x> <y>
  KEYDOWN <keysym>        the key of the X keysym (a number) pressed         -> OK
  KEYUP <keysym>          the key released                                   -> OK
  KEYBOARD                the X window the keyboard's input goes to          -> IN <window>
A request it cannot do is answered "ERROR <text>".

Run: xpointer.py --port-file F   (DISPLAY names the screen)
"""
import argparse
import ctypes
import ctypes.util
import os
import socket
import sys
import threading


class XServer:
    """The screen's X connection, with the XTEST calls the requests need."""

    def __init__(self):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        self.xtst.XTestQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.c_void_p] * 4
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(os.environ.get("DISPLAY", "").encode())
        if not self.display:
            raise RuntimeError("cannot open the display %r" % os.environ.get("DISPLAY"))
        numbers = [ctypes.c_int() for _ in range(4)]
        if not self.xtst.XTestQueryExtension(self.display, *[ctypes.byref(n) for n in numbers]):
            raise RuntimeError("the X server has no XTEST extension")
        self.root = self.x11.XDefaultRootWindow(self.display)
        self.lock = threading.Lock()
        self.held_keys = set()

    def move(self, x, y):
        with self.lock:
            self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
            self.x11.XSync(self.display, 0)

    def button(self, button, pressed):
        with self.lock:
            self.xtst.XTestFakeButtonEvent(self.display, button, 1 if pressed else 0, 0)
            self.x11.XSync(self.display, 0)

    def key(self, keysym, pressed):
        """False when the keyboard has no key for the keysym."""
        with self.lock:
            code = self.x11.XKeysymToKeycode(self.display, keysym)
            if not code:
                return False
            self.xtst.XTestFakeKeyEvent(self.display, code, 1 if pressed else 0, 0)
            self.x11.XSync(self.display, 0)
            (self.held_keys.add if pressed else self.held_keys.discard)(keysym)
            return True

    def query(self):
        """The pointer's place and the mask of the buttons held."""
        with self.lock:
            root, child = ctypes.c_ulong(), ctypes.c_ulong()
            rx, ry, wx, wy = (ctypes.c_int() for _ in range(4))
            mask = ctypes.c_uint()
            self.x11.XQueryPointer(self.display, self.root, ctypes.byref(root), ctypes.byref(child),
                                   ctypes.byref(rx), ctypes.byref(ry), ctypes.byref(wx), ctypes.byref(wy),
                                   ctypes.byref(mask))
            return rx.value, ry.value, mask.value

    def where(self):
        return self.query()[:2]

    def keyboard(self):
        """The X window that has the keyboard's focus."""
        with self.lock:
            window, revert = ctypes.c_ulong(), ctypes.c_int()
            self.x11.XGetInputFocus(self.display, ctypes.byref(window), ctypes.byref(revert))
            return window.value

    def release_all(self):
        """Lets go of every button and key held, as an earlier program may have left one."""
        mask = self.query()[2]
        for button in (1, 2, 3):
            if mask & (1 << (7 + button)):
                self.button(button, False)
        for keysym in list(self.held_keys):
            self.key(keysym, False)


# The Wine desktop fills the screen from its corner: its points are the root window's.
BUTTONS = {"1", "2", "3"}
PARKED = (1279, 1023)
LIMIT = 100000


def answer(server, line):
    words = line.split()
    if not words:
        return "ERROR empty request"
    verb, args = words[0], words[1:]
    try:
        if verb == "MOVE" and len(args) == 2:
            x, y = int(args[0]), int(args[1])
            if not (-LIMIT < x < LIMIT and -LIMIT < y < LIMIT):
                return "ERROR point out of range"
            server.move(x, y)
            return "OK"
        if verb in ("PRESS", "RELEASE") and len(args) == 1 and args[0] in BUTTONS:
            server.button(int(args[0]), verb == "PRESS")
            return "OK"
        if verb == "KEYBOARD" and not args:
            return "IN %d" % server.keyboard()
        if verb == "WHERE" and not args:
            return "AT %d %d" % server.where()
        if verb in ("KEYDOWN", "KEYUP") and len(args) == 1:
            keysym = int(args[0])
            if not 0 < keysym < 0x1000000:
                return "ERROR keysym out of range"
            if not server.key(keysym, verb == "KEYDOWN"):
                return "ERROR no key for keysym %d" % keysym
            return "OK"
    except ValueError:
        pass
    return "ERROR cannot do %r" % line


def serve(server, conn):
    try:
        with conn, conn.makefile("rb") as requests:
            for raw in requests:
                line = raw.decode("ascii", "replace").strip()
                conn.sendall((answer(server, line) + "\n").encode())
    finally:
        # A program that ended with a button held (a failed drag) leaves none held.
        server.release_all()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    options = parser.parse_args()
    server = XServer()
    # Each program starts with no button held and the pointer in the screen's far corner, away
    # from where windows open.
    server.release_all()
    server.move(*PARKED)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    with open(options.port_file + ".new", "w") as f:
        f.write(str(listener.getsockname()[1]))
    os.rename(options.port_file + ".new", options.port_file)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(server, conn), daemon=True).start()


if __name__ == "__main__":
    try:
        main()
    except RuntimeError as error:
        print("xpointer: %s" % error, file=sys.stderr)
        sys.exit(1)
