#!/usr/bin/env python3
"""The real zubrel-server on loopback against slow, idle, length-less and oversized
requests, its per-address limit, its idle time-out, the modes of the files it creates and an
admin command beside it; its rate over a sweep of connection counts, many idle connections
near the cap, ambiguous request framing and a port that is taken.
Counts are scaled down from bench/server/probe.py so that each case takes a few seconds.

    connections.py --server PATH CASE
"""
import argparse
import errno
import os
import re
import resource
import shutil
import socket
import sqlite3
import stat
import subprocess
import sys
import tempfile
import time

WIDTHS = [1, 2, 2, 2, 2, 2, 3, 2, 2, 4, 2, 2, 2, 2, 2, 3, 4]
PASSWORD = "conn-test-pass"


def upload_line(player, local_id):
    """A finished type-4 game: each column 3 of each face, Maximum 25, Minimum 8, Tris 22,
    Straight 35, Full 58."""
    column = [3 * (r + 1) for r in range(6)]
    first = sum(column) + (30 if sum(column) >= 60 else 0)
    second = column[0] * (25 - 8)
    third = 22 + 35 + 58
    column += [first, 25, 8, second, 22, 35, 58, 0, 0, third, first + second + third]
    cells = column * 4
    result = 4 * column[16]
    field = lambda v, w: str(v).zfill(w)
    return ("0002" + "4" + field(local_id, 10) + field(player, 10) + "2024-03-05_09:07:03" +
            "2024-03-06_10:00:00" + field(result, 4) + "1" +
            "".join(field(v, WIDTHS[i % 17]) for i, v in enumerate(cells)) + "L")


class Server:
    def __init__(self, binary, folder, *extra, env=None, umask=None, log=None):
        """Without env the database and outbox are in folder; with it, in the data folder."""
        self.log = log or os.path.join(folder, "server.log")
        args = [binary, "--listen", "127.0.0.1:0"]
        if env is None:
            args += ["--db", os.path.join(folder, "z.db"), "--outbox", os.path.join(folder, "outbox")]
        self.proc = subprocess.Popen(
            args + list(extra), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(folder, "stderr.log"), "w") if log else open(self.log, "w"),
            env=env, preexec_fn=(lambda: os.umask(umask)) if umask is not None else None)
        deadline = time.time() + 20
        while time.time() < deadline:
            text = open(self.log).read() if os.path.exists(self.log) else ""
            found = re.search(r"listening on http://127\.0\.0\.1:(\d+)/", text)
            if found:
                self.port = int(found.group(1))
                return
            if self.proc.poll() is not None:
                raise SystemExit("zubrel-server ended: " + text)
            time.sleep(0.02)
        raise SystemExit("zubrel-server did not start")

    def stop(self):
        """Ends the service; it must stop cleanly (and, built with sanitizers, without a report)."""
        self.proc.terminate()
        code = self.proc.wait(timeout=10)
        check(code == 0, f"zubrel-server exited with {code}")

    def connect(self, source="127.0.0.1", timeout=5):
        s = socket.socket()
        s.settimeout(timeout)
        s.bind((source, 0))
        s.connect(("127.0.0.1", self.port))
        return s


def read_reply(s):
    """Status and body of one reply on a kept-alive connection."""
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = s.recv(4096)
        if not chunk:
            raise ConnectionError("closed before a reply: %r" % data)
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = int(re.search(rb"(?i)content-length:\s*(\d+)", head).group(1))
    while len(body) < length:
        body += s.recv(4096)
    return int(head.split()[1]), body[:length].decode()


def request(s, method, target, extra=b""):
    s.sendall(b"%s %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n%s\r\n" % (
        method.encode(), target.encode(), extra))
    return read_reply(s)


def timed(server, method, target, source="127.0.0.1"):
    """(seconds, status, body) of one request on a new connection."""
    start = time.monotonic()
    with server.connect(source, timeout=3) as s:
        status, body = request(s, method, target)
    return time.monotonic() - start, status, body


def check(condition, message):
    if not condition:
        raise SystemExit("FAILED: " + message)


def slowest(server, calls):
    worst = 0.0
    for method, target, expected in calls:
        try:
            seconds, status, body = timed(server, method, target)
        except (OSError, ConnectionError) as e:
            raise SystemExit(f"FAILED: {target.split('?')[0]} got no reply: {e}")
        check(status == 200 and expected(body), f"{target.split('?')[0]}: {status} {body[:20]!r}")
        worst = max(worst, seconds)
    return worst


def register(server, name):
    _, status, body = timed(server, "GET", f"/PlayerInsertV01.php?name={name}&pass={PASSWORD}"
                                           "&created=2024-3-5_9:7:3")
    check(status == 200 and body.startswith(" "), "registration: " + body)
    return int(body[1:])


def case_slow_clients(server):
    """64 clients sending their headers a byte at a time do not keep others waiting."""
    player = register(server, "slow")
    slow = [server.connect() for _ in range(64)]
    text = b"GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
    for s in slow:
        s.sendall(text[:1])
    time.sleep(0.3)
    calls = [("GET", "/health", lambda b: b == "ok")] * 10
    calls += [("POST", f"/GameInsertLineV02.php?L00={upload_line(player, i)}&pass={PASSWORD}",
               lambda b: not b.startswith("-1")) for i in range(1, 6)]
    worst = slowest(server, calls)
    for s in slow:
        s.sendall(text[1:2])  # still being read, byte by byte
    worst = max(worst, slowest(server, calls[:5]))
    check(worst < 1.0, f"slowest reply {worst:.2f} s beside 64 slow clients")
    for s in slow:
        s.close()


def case_idle_keepalive(server):
    """Hundreds of kept-alive idle connections stay open and hold nothing the next client
    needs."""
    idle = []
    for i in range(300):
        s = server.connect(f"127.0.0.{2 + i // 100}")
        check(request(s, "GET", "/health") == (200, "ok"), "first request on an idle connection")
        idle.append(s)
    worst = slowest(server, [("GET", "/health", lambda b: b == "ok")] * 20 + [
        ("POST", "/GameReadV03.php?GameType=4&idPlayer=0&RP=1&Year=0&Month=0&idTournament=0",
         lambda b: b.startswith("0000"))] * 5)
    check(worst < 1.0, f"slowest reply {worst:.2f} s beside 300 idle connections")
    for s in idle[::30]:  # still held: the next request on them is served
        check(request(s, "GET", "/health") == (200, "ok"), "a later request on an idle connection")
    for s in idle:
        s.close()


def case_post_without_length(server):
    """A POST without Content-Length has no body and is answered at once; a chunked one,
    whose length nobody knows, is refused at once."""
    for head, expected in ((b"", (200, "0000<br>")), (b"Transfer-Encoding: chunked\r\n", (411, ""))):
        start = time.monotonic()
        with server.connect(timeout=3) as s:
            s.sendall(b"POST /GameReadV03.php?GameType=4&idPlayer=0&RP=1&Year=0&Month=0&idTournament=0"
                      b" HTTP/1.1\r\nHost: 127.0.0.1\r\n" + head + b"\r\n")
            reply = read_reply(s)
        seconds = time.monotonic() - start
        check(reply == expected, f"{head!r}: {reply}")
        check(seconds < 1.0, f"answered after {seconds:.2f} s")


def rss_kib(pid):
    return int(re.search(r"VmRSS:\s+(\d+)", open(f"/proc/{pid}/status").read()).group(1))


def case_large_body(server):
    """A body past the limit is refused from its headers with 413, and nothing of it is kept;
    a small body is still served."""
    before = rss_kib(server.proc.pid)
    for announced in (300_000_000, 5000):
        with server.connect(timeout=3) as s:
            s.sendall(b"POST /GameReadV03.php?GameType=4 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                      b"Content-Length: %d\r\n\r\n" % announced)
            try:
                s.sendall(b"x" * 65536)
            except OSError:
                pass  # refused already
            start = time.monotonic()
            status, _ = read_reply(s)
            check(status == 413, f"{announced} bytes: status {status}")
            check(time.monotonic() - start < 1.0, "413 came late")
    with server.connect(timeout=3) as s:
        s.sendall(b"POST /GameReadV03.php?GameType=4&idPlayer=0&RP=1&Year=0&Month=0&idTournament=0"
                  b" HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n" + b"y" * 100)
        status, body = read_reply(s)
        check(status == 200 and body.startswith("0000"), f"small body: {status} {body!r}")
    grown = rss_kib(server.proc.pid) - before
    check(grown < 20_000, f"the process grew by {grown} KiB")


def case_per_address_limit(server):
    """--max-per-address 4: a fifth connection from one address is closed at once, another
    address is still served."""
    held = [server.connect() for _ in range(4)]
    for s in held:
        s.sendall(b"G")
    time.sleep(0.2)
    fifth = server.connect()
    fifth.sendall(b"GET /health HTTP/1.1\r\nHost: x\r\n\r\n")
    try:
        refused = fifth.recv(100) == b""
    except ConnectionResetError:
        refused = True
    check(refused, "a fifth connection from one address was served")
    seconds, status, body = timed(server, "GET", "/health", source="127.0.0.2")
    check((status, body) == (200, "ok") and seconds < 1.0, "another address was not served")
    for s in held:
        s.close()
    time.sleep(0.2)
    check(timed(server, "GET", "/health")[1] == 200, "the address was not served once below")


def case_idle_timeout(server):
    """--idle-timeout 1: half a request line and then silence is closed within seconds."""
    with server.connect(timeout=5) as s:
        s.sendall(b"GET /hea")
        start = time.monotonic()
        try:
            s.recv(100)  # end of stream, or a reset
        except ConnectionResetError:
            pass
        except socket.timeout:
            raise SystemExit("FAILED: the silent connection stayed open")
        seconds = time.monotonic() - start
        check(seconds < 4, f"closed after {seconds:.1f} s")


def case_slow_headers(server):
    """--idle-timeout 2: a client sending its headers a byte every half second is closed
    2 s after it connected, although it never falls silent for long."""
    with server.connect(timeout=0.5) as s:
        start = time.monotonic()
        text = b"GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + b"x" * 40
        for byte in text:
            if time.monotonic() - start > 5:
                break
            try:
                s.sendall(bytes([byte]))
                if s.recv(100) == b"":
                    break
            except socket.timeout:
                continue
            except (BrokenPipeError, ConnectionResetError):
                break
        seconds = time.monotonic() - start
        check(seconds < 4, f"still open after {seconds:.1f} s")
        check(seconds > 1.5, f"closed after {seconds:.1f} s, before its time")


def wrk_rate(port, connections, seconds=1):
    out = subprocess.run(["wrk", f"-t{min(4, connections)}", f"-c{connections}", f"-d{seconds}s",
                          f"http://127.0.0.1:{port}/health"], capture_output=True, text=True,
                         timeout=seconds + 30).stdout
    check("Non-2xx" not in out, f"wrk -c{connections}: {out}")
    return float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))


def case_connection_sweep(server):
    """No connection count makes the service nearly stop: every count keeps at least half
    the rate at 64 connections (below 64, a share of it: each client waits for its reply, so
    fewer clients may not fill the loops on a busy machine). A stall is hundreds of times
    slower, not a few. Run without the per-address limit: wrk's connections all come from
    one address."""
    reference = max(wrk_rate(server.port, 64), wrk_rate(server.port, 64))
    rates = {}
    for count in (1, 8, 16, 127, 128, 129, 255, 256, 257, 511, 512, 513, 1000):
        floor = reference / 2 * min(1.0, count / 64)
        rate = wrk_rate(server.port, count)
        for _ in range(2):  # a loaded machine has slow seconds; a stall stays
            if rate >= floor:
                break
            rate = max(rate, wrk_rate(server.port, count, seconds=2))
        rates[count] = rate
        check(rate >= floor, f"{count} connections: {rate:.0f} req/s, at 64: {reference:.0f}")
    print(f"at 64: {reference:.0f} req/s;",
          ", ".join(f"{count}: {rate:.0f}" for count, rate in rates.items()))


def is_closed(s):
    try:
        return s.recv(1, socket.MSG_DONTWAIT) == b""
    except BlockingIOError:
        return False
    except ConnectionResetError:
        return True


def wait_connected(sockets, seconds=20):
    """Waits until every non-blocking connect is through; fails on one refused."""
    import select
    poller = select.poll()
    pending = {s.fileno(): s for s in sockets}
    for fd in pending:
        poller.register(fd, select.POLLOUT)
    deadline = time.monotonic() + seconds
    while pending and time.monotonic() < deadline:
        for fd, _ in poller.poll(100):
            s = pending.pop(fd)
            poller.unregister(fd)
            error = s.getsockopt(socket.SOL_SOCKET, socket.SO_ERROR)
            check(error == 0, f"a connection failed: {os.strerror(error)}")
    check(not pending, f"{len(pending)} connections were not accepted in {seconds} s")


def case_idle_pressure(server):
    """10,000 idle connections from 40 addresses, each below its per-address limit, would
    fill the cap: the longest idle ones make room and new clients are served at once."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, 20000)), hard))
    idle = []
    for i in range(10000):
        s = socket.socket()
        s.bind((f"127.0.0.{10 + i // 250}", 0))
        s.setblocking(False)
        try:
            s.connect(("127.0.0.1", server.port))
        except BlockingIOError:
            pass
        idle.append(s)
    wait_connected(idle)
    time.sleep(0.5)  # accepted by the service too
    worst = 0.0
    for _ in range(50):
        try:
            seconds, status, body = timed(server, "GET", "/health", source="127.0.0.200")
        except (OSError, ConnectionError) as e:
            raise SystemExit(f"FAILED: a new client beside 10,000 idle ones got no reply: {e}")
        check((status, body) == (200, "ok"), f"a new client got {status} {body!r}")
        worst = max(worst, seconds)
    check(worst < 1.0, f"slowest new client {worst:.2f} s")
    closed = [i for i, s in enumerate(idle) if is_closed(s)]
    check(len(closed) >= 1000, f"only {len(closed)} idle connections were closed")
    # The longest idle go first. Each loop closes its own oldest, chosen from what the loops
    # saw at their last turn: nearly, not strictly, the oldest of all.
    oldest = sum(i < 3000 for i in closed) / len(closed)
    check(oldest >= 0.9, f"only {oldest:.0%} of the closed were among the 3,000 oldest")
    check(max(closed) < 8000, f"idle connection {max(closed)} of 10,000 was closed")
    print(f"{len(closed)} idle connections closed, {oldest:.0%} of them among the 3,000 oldest, "
          f"the newest opened as number {max(closed) + 1}; slowest new client "
          f"{worst * 1000:.1f} ms")
    for s in idle:
        s.close()


def case_framing(server):
    """A request whose body length or target host is ambiguous is refused with 400."""
    target = b"/GameReadV03.php?GameType=4&idPlayer=0&RP=1&Year=0&Month=0&idTournament=0"
    cases = [
        (b"POST %s HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
         400),
        (b"POST %s HTTP/1.1\r\nHost: x\r\nContent-Length: 3, 4\r\n\r\nabcd", 400),
        (b"POST %s HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\nabc",
         200),
        (b"POST %s HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n"
         b"Transfer-Encoding: chunked\r\n\r\nabc", 400),
        (b"POST %s HTTP/1.1\r\nHost: x\r\nContent-Length : 3\r\n\r\nabc", 400),
        (b"POST %s HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 400),
        (b"POST %s HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", 400),
        (b"POST %s HTTP/1.1\r\nHost: x\r\nX-A: 1\r\n folded\r\n\r\n", 400),
        (b"POST %s HTTP/1.0\r\n\r\n", 200),
        (b"POST %s HTTP/1.1\r\nHost: x\r\n\r\n", 200),
    ]
    for text, expected in cases:
        with server.connect(timeout=3) as s:
            s.sendall(text % target)
            status, _ = read_reply(s)
        check(status == expected, f"{text!r}: {status}, not {expected}")


def case_port_in_use(binary, folder):
    """A taken port: the service says which address and why, and exits with 1."""
    taken = socket.socket()
    taken.bind(("127.0.0.1", 0))
    taken.listen()
    port = taken.getsockname()[1]
    run = subprocess.run([binary, "--listen", f"127.0.0.1:{port}", "--db",
                          os.path.join(folder, "z.db")], capture_output=True, text=True, timeout=20)
    taken.close()
    check(run.returncode == 1, f"exit code {run.returncode}")
    check(f"127.0.0.1:{port}: {os.strerror(errno.EADDRINUSE)}" in run.stderr and
          "port 0" not in run.stderr, "the message: " + run.stderr)


def mode(path):
    return stat.S_IMODE(os.stat(path).st_mode)


def run_file_modes(binary, folder):
    """Database, log, outbox and mails are 0600 files in 0700 folders, under umask 000."""
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(folder, "xdg"))
    log = os.path.join(folder, "service.log")
    server = Server(binary, folder, "--log", log, env=env, umask=0, log=log)
    try:
        player = register(server, "modes")
        _, _, body = timed(server, "POST", f"/PlayerSetEmail.php?idPlayer={player}"
                                           f"&Email=modes%40example.si&pass={PASSWORD}")
        check(body == " 1", "e-mail: " + body)
        _, _, body = timed(server, "POST", f"/GameInsertLineV02.php?L00={upload_line(player, 1)}"
                                           f"&pass={PASSWORD}")
        check(not body.startswith("-1"), "upload: " + body)
        _, _, body = timed(server, "POST", "/MailForgotPassword.php?name=modes"
                                           "&Email=modes%40example.si&language=EN")
        check(body == " 1", "forgotten password: " + body)
        data = os.path.join(folder, "xdg", "zubrel", "server")
        outbox = os.path.join(data, "outbox")
        mails = os.listdir(outbox)
        check(len(mails) == 1, f"mails: {mails}")
        folders = [os.path.join(folder, "xdg", "zubrel"), data, outbox]
        files = [os.path.join(data, "zubrel.db" + s) for s in ("", "-wal", "-shm")]
        files += [log, os.path.join(outbox, mails[0])]
        for path in folders:
            check(mode(path) == 0o700, f"{path}: {oct(mode(path))}")
        for path in files:
            check(mode(path) == 0o600, f"{path}: {oct(mode(path))}")
    finally:
        server.stop()


def run_admin_beside_service(binary, folder):
    """An admin command closing its own connection while the service runs takes nothing the
    service writes before or after it from the database file (the service keeps its lock on
    the file)."""
    server = Server(binary, folder)
    try:
        first = register(server, "before")
        listing = subprocess.run([binary, "admin", "--db", os.path.join(folder, "z.db"), "news", "list"],
                                 capture_output=True, text=True)
        check(listing.returncode == 0, "admin news list: " + listing.stderr)
        second = register(server, "after")
        _, _, body = timed(server, "POST", f"/GameInsertLineV02.php?L00={upload_line(second, 1)}"
                                           f"&pass={PASSWORD}")
        check(not body.startswith("-1"), "upload: " + body)
        with sqlite3.connect(os.path.join(folder, "z.db"), timeout=10) as db:
            players = sorted(r[0] for r in db.execute("SELECT id FROM players"))
            games = db.execute("SELECT count(*) FROM games").fetchone()[0]
        check(players == [first, second] and games == 1,
              f"another process sees players {players} and {games} games")
    finally:
        server.stop()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--server", required=True)
    p.add_argument("case")
    args = p.parse_args()
    folder = tempfile.mkdtemp(prefix="zubrel-conn-")
    extra = {"per_address_limit": ["--max-per-address", "4"],
             "idle_timeout": ["--idle-timeout", "1"],
             "slow_headers": ["--idle-timeout", "2"],
             "connection_sweep": ["--max-per-address", "0"],
             "idle_pressure": ["--idle-timeout", "120"]}.get(args.case, [])
    try:
        if args.case in ("file_modes", "admin_beside_service"):
            globals()["run_" + args.case](args.server, folder)
        elif args.case == "port_in_use":
            case_port_in_use(args.server, folder)
        else:
            server = Server(args.server, folder, *extra)
            try:
                globals()["case_" + args.case](server)
                check(server.proc.poll() is None, "the service ended")
            finally:
                server.stop()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(args.case, "passed")


if __name__ == "__main__":
    main()
