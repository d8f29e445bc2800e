#!/usr/bin/env python3
"""Drives a release zubrel-server on loopback with wrk: /health, a 100-row result list (asked
for gzip-encoded, as the game asks, and again without), distinct game uploads, the 100-row standings of a running tournament and a 100-row stars
table, at 8 and at 64 connections, and prints each endpoint's requests per second (and its
ratio to /health) and its 99th-percentile latency (and its ratio to the 20 ms goal).

    bench/server/bench.py [--server PATH] [--duration SECONDS] [--connections 8,64]
"""
import argparse
import ctypes
import datetime
import gzip
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
WIDTHS = [1, 2, 2, 2, 2, 2, 3, 2, 2, 4, 2, 2, 2, 2, 2, 3, 4]
PASSWORD = "bench-password"
LIST = "/GameReadV03.php?GameType=4&idPlayer=0&RP=1&Year=0&Month=0&idTournament=0"
P99_GOAL_MS = 20.0
SCRIPTS = {"health": None, "list": "read.lua", "list-identity": "read.lua", "upload": "uploads.lua",
           "standings": "standings.lua", "stars": "stars.lua"}
NAMES = {"health": "/health", "list": "GameReadV03.php (100 rows)",
         "list-identity": "GameReadV03.php (100, identity)",
         "upload": "GameInsertLineV02.php (distinct)", "standings": "GameReadV03.php (standings, 100)",
         "stars": "StarsReadV01.php (100 rows)"}


def column():
    """One finished column: 3 of each face, Maximum 25, Minimum 8, Tris 22, Straight 35,
    Full 58; its total is 259."""
    c = [3 * (r + 1) for r in range(6)]
    first = sum(c) + (30 if sum(c) >= 60 else 0)
    second = c[0] * (25 - 8)
    third = 22 + 35 + 58 + 0 + 0
    return c + [first, 25, 8, second, 22, 35, 58, 0, 0, third, first + second + third]


def field(value, width):
    digits = str(abs(value))
    if value < 0:
        digits = "-" + digits
    return "0" * (width - len(digits)) + digits


def line_parts(player):
    """The upload line of a type-4 game around its local id: (head, tail)."""
    cells = column() * 4
    result = sum(cells[r * 17 + 16] for r in range(4))
    tail = field(player, 10) + "2024-03-05_09:07:03" + "2024-03-06_10:00:00" + field(result, 4) + "1"
    tail += "".join(field(v, WIDTHS[i % 17]) for i, v in enumerate(cells)) + "L"
    return "00024", tail


def tournament_line(player, local_id, played):
    """A type-4 upload line played and sent at the given time (the game's clock in UTC)."""
    cells = column() * 4
    result = sum(cells[r * 17 + 16] for r in range(4))
    stamp = played.strftime("%Y-%m-%d_%H:%M:%S")
    line = "00024" + field(local_id, 10) + field(player, 10) + stamp + stamp + field(result, 4) + "1"
    return line + "".join(field(v, WIDTHS[i % 17]) for i, v in enumerate(cells)) + "L"


def seed_tournaments(base, server, db):
    """Two type-4 tournaments of the same 100 players with one linked game each; the second is
    finished, so its stars make the stars table. Returns the running one's id."""
    def admin(*words):
        return subprocess.run([server, "admin", "--db", db, "tournament", *words],
                              capture_output=True, text=True, check=True).stdout
    now = datetime.datetime.now(datetime.timezone.utc)
    minute = lambda t: t.strftime("%Y-%m-%dT%H:%M")
    times = ["--type", "4", "--active-from", minute(now - datetime.timedelta(hours=1)),
             "--active-to", minute(now + datetime.timedelta(days=1)),
             "--begin", minute(now - datetime.timedelta(hours=1)),
             "--end", minute(now + datetime.timedelta(days=1)), "--games", "1", "--value", "10"]
    running = int(admin("add", "--name", "Bench Cup", *times))
    finished = int(admin("add", "--name", "Bench Stars", *times))
    started = []
    for i in range(100):
        password = f"pass{i}"
        player = int(call(base, "GET", f"/PlayerInsertV01.php?name=tb{i}&pass={password}&created=2024-3-5_9:7:3")[1:])
        for t in (running, finished):
            assert call(base, "POST", f"/TournamentPlayerJoin.php?idTournament={t}&idPlayer={player}"
                        f"&Status=1&GamesLeft=1&pass={password}") == "1"
            game = call(base, "POST", f"/TournamentGameStart.php?idTournament={t}&idPlayer={player}&pass={password}")
            assert int(game) > 0, game
            started.append((player, password, game))
    time.sleep(1.1)  # a game stored in the second of its start cannot be linked
    played = datetime.datetime.now(datetime.timezone.utc)
    for local_id, (player, password, game) in enumerate(started, 1):
        reply = call(base, "POST", f"/GameInsertLineV02.php?L00={tournament_line(player, local_id, played)}&pass={password}")
        assert reply[:2] != "-1", reply
        assert call(base, "POST", f"/TournamentGameSave.php?idTournamentGame={game}&idGame={int(reply[10:20])}") == "1"
    admin("finish", str(finished))
    return running


def call(base, method, target):
    req = urllib.request.Request(base + target, data=b"" if method == "POST" else None, method=method)
    with urllib.request.urlopen(req, timeout=30) as r:
        return r.read().decode()


def release_server(path):
    if not os.access(path, os.X_OK):
        build = os.path.join(ROOT, "build/release")
        subprocess.run(["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release"], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", build, "--target", "zubrel-server", "-j4"], check=True)
    return path


def die_with_parent():
    """The service ends with the bench, even when the bench is killed."""
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class Service:
    """A release service on a temporary database, with one player and 100 stored games."""

    def __init__(self, binary, port, *extra, tournaments=False):
        self.work = tempfile.mkdtemp(prefix="zubrel-bench-")
        self.base = f"http://127.0.0.1:{port}"
        self.port = port
        self.proc = subprocess.Popen(
            [binary, "--listen", f"127.0.0.1:{port}", "--db", os.path.join(self.work, "bench.db"),
             "--outbox", os.path.join(self.work, "outbox"), "--registrations-per-address", "0",
             *extra],
            stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        try:
            self.seed(binary, tournaments)
        except BaseException:
            self.close()
            raise

    def seed(self, binary, tournaments):
        for _ in range(100):
            try:
                if call(self.base, "GET", "/health") == "ok":
                    break
            except OSError:
                time.sleep(0.1)
        player = int(call(self.base, "GET",
                          f"/PlayerInsertV01.php?name=bench&pass={PASSWORD}&created=2024-3-5_9:7:3")[1:])
        self.head, self.tail = line_parts(player)
        for local_id in range(1, 101):
            reply = call(self.base, "POST",
                         f"/GameInsertLineV02.php?L00={self.head}{local_id:010d}{self.tail}&pass={PASSWORD}")
            assert reply[:2] != "-1", reply
        listing = call(self.base, "POST", LIST)
        assert listing.startswith("0100<br>"), listing[:20]
        # The game's way: the same list, gzip-encoded (from the cache, now that it is there).
        req = urllib.request.Request(self.base + LIST, data=b"", method="POST",
                                     headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(req, timeout=30) as r:
            coding, raw = r.headers.get("Content-Encoding"), r.read()
        if coding != "gzip" or gzip.decompress(raw).decode() != listing:
            print(f"list: sent {coding or 'identity'} to a client that takes gzip", file=sys.stderr)
        self.tournament = 0
        if tournaments:
            self.tournament = seed_tournaments(self.base, binary, os.path.join(self.work, "bench.db"))
            standings = call(self.base, "POST", "/GameReadV03.php?GameType=4&idPlayer=0&RP=1&Year=0&Month=0"
                             f"&idTournament={self.tournament}")
            stars = call(self.base, "POST", "/StarsReadV01.php?GameType=4")
            for name, reply in (("standings", standings), ("stars", stars)):
                if not reply.startswith("0100<br>"):
                    print(f"{name}: {reply[:4]} rows instead of 100", file=sys.stderr)

    def close(self):
        self.proc.terminate()
        self.proc.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def wrk(self, what, connections, duration, threads=2):
        """(requests per second, p99 in ms) of one wrk run of one of SCRIPTS."""
        cmd = ["wrk", "--latency", "-t", str(min(threads, connections)), "-c", str(connections),
               "-d", f"{duration}s"]
        target = self.base + "/health"
        if SCRIPTS[what]:
            cmd += ["-s", os.path.join(HERE, SCRIPTS[what])]
            target = self.base
        # one player's uploads: its line tail and password are the whole list
        env = dict(os.environ, ZUBREL_TAILS=self.tail, ZUBREL_PASSES=PASSWORD,
                   ZUBREL_TOURNAMENT=str(self.tournament),
                   ZUBREL_ENCODING="identity" if what == "list-identity" else "gzip")
        out = subprocess.run(cmd + [target], capture_output=True, text=True, env=env, check=True).stdout
        problems = re.search(r"Non-2xx or 3xx responses: \d+|Socket errors: .*|refused uploads: [1-9]\d*", out)
        if problems:
            print(f"{what}: {problems.group(0)}", file=sys.stderr)
        rps = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
        value, unit = re.search(r"\s99%\s+([\d.]+)(us|ms|s)\b", out).groups()
        p99 = float(value) * {"us": 0.001, "ms": 1.0, "s": 1000.0}[unit]
        return rps, p99


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--server", default=os.path.join(ROOT, "build/release/server/zubrel-server"))
    p.add_argument("--duration", type=int, default=10)
    p.add_argument("--connections", default="8,64")
    p.add_argument("--port", type=int, default=18480)
    args = p.parse_args()

    service = Service(release_server(args.server), args.port, tournaments=True)
    rows = []
    try:
        # Uploads last: each one adds a game, and the lists are measured on the seeded ones.
        for what in sorted(NAMES, key=lambda w: w == "upload"):
            for connections in [int(c) for c in args.connections.split(",")]:
                rows.append((connections, what) + service.wrk(what, connections, args.duration))
    finally:
        service.close()

    print(f"wrk --latency -t2 -d{args.duration}s, loopback, plain HTTP; p99 goal < {P99_GOAL_MS:g} ms")
    health = {c: rps for c, what, rps, _ in rows if what == "health"}
    for connections, what, rps, p99 in sorted(rows, key=lambda r: r[0]):
        print(f"-c{connections:<3} {NAMES[what]:34s} {rps:9.0f} req/s {rps / health[connections]:5.2f} x /health"
              f"   p99 {p99:7.2f} ms {p99 / P99_GOAL_MS:5.2f} x goal")


if __name__ == "__main__":
    main()
