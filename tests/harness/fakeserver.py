#!/usr/bin/env python3
"""Scripted fake game server for end-to-end tests.

Listens on 127.0.0.1, accepts one client and follows a script, one step a line:
  expect <text>          the next line received must be exactly <text>
  expect-re <regex>      the next line received must match <regex> as a whole
  ignore-re <regex>      from now on, received lines matching <regex> are recorded but skipped
  send <text>            send <text> and LF; \\1 to \\9 in it stand for the groups of the regex
                         of the last expect-re (a player's choice the script follows)
  send-raw <text>        send <text> as it is, without LF; the escapes \\n \\r \\0 \\xHH and \\\\
                         stand for LF, CR, NUL, the byte HH and a backslash
  send-many <n> <text>   send n lines in one burst; {n} in the text becomes 1..n
  send-file <path>       send the bytes of the file (a path of this machine) as they are, in one
                         burst: lines of any bytes, framed by the LFs in the file
  wait <seconds>         pause
  flood <text>           send <text> and LF again and again until a signal of the test program
                         comes (within the expect timeout): a flood that lasts until the program
                         has seen what it waits for
  await-signal           wait (within the expect timeout) for a signal of the test program, sent
                         over the control connection: a step the program's state decides
  mark <name>            tell the test program, waiting for the name over the control connection,
                         that the script got here: the lines expected before it have come
  timeout <seconds>      how long each later expect waits (default 60: the wait spans whatever the
                         test program does before its client sends the line, screenshots and
                         repaints included, which a loaded machine can stretch well past 10 s)
  close                  close the connection
  expect-close           the client must close the connection before it sends another line
  accept                 end the connection (when still open) and take the client's next one
Blank lines and lines starting with # are skipped. Lines travel as code page 1251
bytes framed by LF. Everything received is recorded.

Run a script:      fakeserver.py SCRIPT [--port N] [--port-file F] [--record F]
Control mode:      fakeserver.py --control --port-file F
  Test programs that cannot start processes of this machine connect to the control
  port and send "RUN <nbytes>\\n" and the script in code page 1251; the answer is
  "PORT <port>\\n" for a fresh session. "RESULT\\n" on the same connection waits for
  the session's end and answers "PASS\\n" or "FAIL <message>\\n", then
  "RECEIVED <n>\\n" and the n lines received. Before it, each "SIGNAL\\n" lets one
  await-signal step go on, and "MARK <name>\\n" waits until the script has passed the mark of
  that name ("MARKED\\n") or has ended without it ("ENDED\\n").
"""
import argparse
import re
import socket
import sys
import threading
import time

ENCODING = "cp1251"
DEFAULT_ACCEPT_TIMEOUT = 30.0
DEFAULT_EXPECT_TIMEOUT = 60.0


class StepFailed(Exception):
    pass


class Step:
    def __init__(self, number, line_no, verb, arg):
        self.number, self.line_no, self.verb, self.arg = number, line_no, verb, arg

    def describe(self):
        return "step %d (script line %d: %s %s)" % (self.number, self.line_no, self.verb, self.arg)


def parse_script(text):
    steps = []
    verbs = {"expect", "expect-re", "ignore-re", "send", "send-raw", "send-many", "send-file", "wait", "flood", "await-signal",
             "mark", "timeout", "close", "expect-close", "accept"}
    for line_no, raw in enumerate(text.splitlines(), 1):
        line = raw.rstrip("\r")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        verb, _, arg = line.partition(" ")
        if verb not in verbs:
            raise ValueError("script line %d: unknown step %r" % (line_no, verb))
        steps.append(Step(len(steps) + 1, line_no, verb, arg))
    return steps


def with_groups(step, groups):
    """The text of a send step with \\1 to \\9 replaced by the groups of the last expect-re."""
    def group(match):
        number = int(match.group(1))
        if number > len(groups) or groups[number - 1] is None:
            raise StepFailed("%s: the last expect-re matched no group %d" % (step.describe(), number))
        return groups[number - 1].decode(ENCODING)
    return re.sub(r"\\([1-9])", group, step.arg)


def unescape(text):
    """Bytes of a send-raw argument: code page 1251 text with backslash escapes."""
    escapes = {"n": b"\n", "r": b"\r", "0": b"\0", "\\": b"\\"}
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            nxt = text[i + 1]
            if nxt == "x":
                out += bytes([int(text[i + 2:i + 4], 16)])
                i += 4
                continue
            if nxt in escapes:
                out += escapes[nxt]
                i += 2
                continue
        out += c.encode(ENCODING)
        i += 1
    return bytes(out)


class Session:
    """One scripted conversation with one client."""

    def __init__(self, steps, accept_timeout=DEFAULT_ACCEPT_TIMEOUT):
        self.steps = steps
        self.accept_timeout = accept_timeout
        self.received = []
        self.failure = None
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(1)
        self.port = self.listener.getsockname()[1]
        self.done = threading.Event()
        self.signals = threading.Semaphore(0)
        self.marks = set()
        self.progress = threading.Condition()

    def run(self):
        try:
            self._run()
        except StepFailed as e:
            self.failure = str(e)
        except Exception as e:  # a broken script or socket is a failure too
            self.failure = "fakeserver error: %r" % (e,)
        finally:
            self.listener.close()
            with self.progress:
                self.done.set()
                self.progress.notify_all()

    def wait_for_mark(self, name):
        """Whether the script passed the mark of the name before it ended."""
        with self.progress:
            self.progress.wait_for(lambda: name in self.marks or self.done.is_set())
            return name in self.marks

    def _run(self):
        self.listener.settimeout(self.accept_timeout)
        self._accept("no client connected within %g s" % self.accept_timeout)
        expect_timeout = DEFAULT_EXPECT_TIMEOUT
        ignore = []
        groups = ()
        try:
            for step in self.steps:
                if step.verb == "send":
                    self._send([with_groups(step, groups)])
                elif step.verb == "send-raw":
                    self.conn.sendall(unescape(step.arg))
                elif step.verb == "send-many":
                    count, _, text = step.arg.partition(" ")
                    self._send([text.replace("{n}", str(i)) for i in range(1, int(count) + 1)])
                elif step.verb == "send-file":
                    with open(step.arg, "rb") as f:
                        self.conn.sendall(f.read())
                elif step.verb == "wait":
                    time.sleep(float(step.arg))
                elif step.verb == "flood":
                    self._flood(step, expect_timeout)
                elif step.verb == "await-signal":
                    if not self.signals.acquire(timeout=expect_timeout):
                        raise StepFailed("%s: no signal within %g s" % (step.describe(), expect_timeout))
                elif step.verb == "mark":
                    with self.progress:
                        self.marks.add(step.arg)
                        self.progress.notify_all()
                elif step.verb == "timeout":
                    expect_timeout = float(step.arg)
                elif step.verb == "ignore-re":
                    ignore.append(re.compile(step.arg.encode(ENCODING)))
                elif step.verb == "close":
                    self._close()
                elif step.verb == "expect-close":
                    self._expect_close(step, expect_timeout, ignore)
                elif step.verb == "accept":
                    self._close()
                    self.listener.settimeout(expect_timeout)
                    self._accept("%s: no new connection within %g s" % (step.describe(), expect_timeout))
                else:
                    match = self._expect(step, expect_timeout, ignore)
                    if step.verb == "expect-re":
                        groups = match.groups()
        finally:
            # Keep recording what the client still sends for a moment.
            self._drain(0.2)
            self.conn.close()

    def _accept(self, failure):
        try:
            self.conn, _ = self.listener.accept()
        except socket.timeout:
            raise StepFailed(failure)
        self.pending = b""
        self.closed = False
        self.shut = False

    def _close(self):
        if not self.shut:
            self.shut = True
            try:
                self.conn.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass  # the client has gone already
        self.conn.close()
        self.closed = True

    def _flood(self, step, timeout):
        payload = (step.arg.encode(ENCODING) + b"\n") * 1000
        deadline = time.monotonic() + timeout
        while not self.signals.acquire(blocking=False):
            if time.monotonic() > deadline:
                raise StepFailed("%s: no signal within %g s" % (step.describe(), timeout))
            self.conn.sendall(payload)

    def _send(self, texts):
        payload = b"".join(t.encode(ENCODING) + b"\n" for t in texts)
        self.conn.sendall(payload)

    def _read_line(self, deadline):
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or self.closed:
                return None
            self.conn.settimeout(left)
            try:
                chunk = self.conn.recv(65536)
            except socket.timeout:
                return None
            except OSError:
                chunk = b""
            if not chunk:
                self.closed = True
                return None
            self.pending += chunk
        line, _, self.pending = self.pending.partition(b"\n")
        self.received.append(line)
        return line

    def _expect(self, step, timeout, ignore):
        deadline = time.monotonic() + timeout
        want = step.arg.encode(ENCODING)
        while True:
            line = self._read_line(deadline)
            if line is None:
                why = "the client closed the connection" if self.closed else "timed out after %g s" % timeout
                raise StepFailed("%s: %s waiting for a line" % (step.describe(), why))
            if any(p.fullmatch(line) for p in ignore):
                continue
            ok = re.fullmatch(want, line) if step.verb == "expect-re" else line == want
            if not ok:
                raise StepFailed("%s: received %r" % (step.describe(), line.decode(ENCODING, "replace")))
            return ok

    def _expect_close(self, step, timeout, ignore):
        deadline = time.monotonic() + timeout
        while True:
            line = self._read_line(deadline)
            if line is None:
                if not self.closed:
                    raise StepFailed("%s: timed out after %g s waiting for the close" % (step.describe(), timeout))
                return
            if not any(p.fullmatch(line) for p in ignore):
                raise StepFailed("%s: received %r" % (step.describe(), line.decode(ENCODING, "replace")))

    def _drain(self, seconds):
        deadline = time.monotonic() + seconds
        while self._read_line(deadline) is not None:
            pass


def serve_control(port_file, idle_limit):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    with open(port_file, "w") as f:
        f.write(str(listener.getsockname()[1]))
    listener.settimeout(idle_limit)
    while True:
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            return 0
        threading.Thread(target=control_connection, args=(conn,), daemon=True).start()


def run_told(session):
    """Runs a session of the control mode; a failed script is told at once, in the test's output."""
    session.run()
    if session.failure is not None:
        print("fakeserver: the script on port %d failed: %s" % (session.port, session.failure),
              file=sys.stderr, flush=True)


def control_connection(conn):
    reader = conn.makefile("rb")
    try:
        header = reader.readline().split()
        if len(header) != 2 or header[0] != b"RUN":
            conn.sendall(b"FAIL bad control request\n")
            return
        script = reader.read(int(header[1])).decode(ENCODING)
        try:
            session = Session(parse_script(script))
        except ValueError as e:
            conn.sendall(b"FAIL " + str(e).encode(ENCODING, "replace") + b"\n")
            return
        threading.Thread(target=run_told, args=(session,), daemon=True).start()
        conn.sendall(b"PORT %d\n" % session.port)
        request = reader.readline().strip()
        while request == b"SIGNAL" or request.startswith(b"MARK "):
            if request == b"SIGNAL":
                session.signals.release()
            else:
                reached = session.wait_for_mark(request[5:].decode(ENCODING))
                conn.sendall(b"MARKED\n" if reached else b"ENDED\n")
            request = reader.readline().strip()
        if request != b"RESULT":
            return
        session.done.wait()
        verdict = b"PASS\n" if session.failure is None else \
            b"FAIL " + session.failure.encode(ENCODING, "replace") + b"\n"
        conn.sendall(verdict + b"RECEIVED %d\n" % len(session.received) +
                     b"".join(line + b"\n" for line in session.received))
    finally:
        reader.close()
        conn.close()


def main():
    ap = argparse.ArgumentParser(description="Scripted fake game server")
    ap.add_argument("script", nargs="?")
    ap.add_argument("--control", action="store_true", help="serve scripts sent over a control port")
    ap.add_argument("--port-file", help="write the listening port to this file")
    ap.add_argument("--record", help="write every line received to this file")
    ap.add_argument("--accept-timeout", type=float, default=DEFAULT_ACCEPT_TIMEOUT)
    ap.add_argument("--idle-limit", type=float, default=900.0, help="control mode ends after this idle time")
    args = ap.parse_args()

    if args.control:
        if not args.port_file:
            ap.error("--control needs --port-file")
        return serve_control(args.port_file, args.idle_limit)
    if not args.script:
        ap.error("a script is needed")
    with open(args.script, encoding="utf-8") as f:
        session = Session(parse_script(f.read()), args.accept_timeout)
    if args.port_file:
        with open(args.port_file, "w") as f:
            f.write(str(session.port))
    print("fakeserver: listening on 127.0.0.1:%d" % session.port, flush=True)
    session.run()
    if args.record:
        with open(args.record, "wb") as f:
            f.writelines(line + b"\n" for line in session.received)
    if session.failure:
        print("fakeserver: FAIL " + session.failure, file=sys.stderr)
        return 1
    print("fakeserver: PASS (%d lines received)" % len(session.received))
    return 0


if __name__ == "__main__":
    sys.exit(main())
