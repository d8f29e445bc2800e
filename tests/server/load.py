#!/usr/bin/env python3
"""Load test of the service behind HAProxy: many clients, each a player, upload distinct
games over HTTPS through the balancer, and send some of them again, as the game's upload
pass does. Mid-run one process is killed with SIGKILL and started again, and the database is
restarted once (PostgreSQL). A client whose upload fails (a cut connection, a 502, the
endpoint's -1 while the database is away) sends it again later, like a waiting game.

Afterwards, read from the database itself: every acknowledged upload is stored exactly once
under the id it was answered with, nothing else is stored, every repeat was answered with the
first id, and each player's XP is what the rules give for the stored games (the three best
of each arrival day and game type).

With --backup (SQLite): `admin backup` runs while the uploads go on; the copy passes
integrity_check, holds every upload acknowledged before it began, its XP agrees with its own
games, and restored the way server/README.md says it answers the same lists as the live
service for what had settled before it began (the early players' games and lists, the type-1
lists).

    load.py --server PATH [--store sqlite|postgres] [--processes N] [--clients 64]
            [--kill] [--restart-db] [--backup]
"""
import argparse
import http.client
import os
import random
import shutil
import ssl
import subprocess
import sys
import threading
import time
import urllib.parse
from datetime import datetime, timedelta, timezone

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cluster  # noqa: E402

WIDTHS = [1, 2, 2, 2, 2, 2, 3, 2, 2, 4, 2, 2, 2, 2, 2, 3, 4]
TRIS = [0, 13, 16, 19, 22, 25, 28]
STRAIGHT = [0, 35, 40]
FULL = [0] + sorted({2 * p + 3 * t + 30 for p in range(1, 7) for t in range(1, 7) if p != t})
POKER = [0, 44, 48, 52, 56, 60, 64]
ZUBREL = [0, 55, 60, 65, 70, 75, 80]


def check(condition, message):
    if not condition:
        raise SystemExit("FAILED: " + message)


def field(value, width):
    if value is None:
        return "N" + "_" * (width - 1)
    digits = str(abs(value))
    if value < 0:
        digits = "-" + digits
    return "0" * (width - len(digits)) + digits


def column(rng):
    """A finished column the dice allow, entries drawn at random; the sums follow."""
    c = [(r + 1) * rng.randint(0, 5) for r in range(6)]
    first = sum(c) + (30 if sum(c) >= 60 else 0)
    maximum = rng.randint(18, 30)
    minimum = rng.randint(5, maximum)
    third = [rng.choice(TRIS), rng.choice(STRAIGHT), rng.choice(FULL), rng.choice(POKER), rng.choice(ZUBREL)]
    c += [first, maximum, minimum, c[0] * (maximum - minimum)] + third + [sum(third)]
    c.append(c[6] + c[9] + c[15])
    return c


def game_line(rng, game_type, player, local_id, played, sent):
    cells = []
    for col in range(4):
        cells += column(rng) if game_type == 4 or col == 1 else [None] * 17
    result = sum(cells[col * 17 + 16] for col in range(4) if cells[col * 17 + 16] is not None)
    stamp = lambda t: t.strftime("%Y-%m-%d_%H:%M:%S")
    line = ("0002" + str(game_type) + field(local_id, 10) + field(player, 10) + stamp(played) +
            stamp(sent) + field(result, 4) + "1" +
            "".join(field(v, WIDTHS[i % 17]) for i, v in enumerate(cells)) + "L")
    assert len(line) == 225
    return line


def game_xp(game_type, result):
    """The service's rule: type 4 from 1000 (4 XP), type 1 from 230 (1 XP), doubling per band
    of 100 (40), at most six bands up."""
    floor, width, xp = (1000, 100, 4) if game_type == 4 else (230, 40, 1)
    if result < floor:
        return 0
    return xp << min((result - floor) // width, 6)


class Stats:
    def __init__(self):
        self.lock = threading.Lock()
        self.acked = {}         # (player, local id, played) -> game id
        self.repeats = 0
        self.failures = 0
        self.wrong_repeats = []
        self.slowest = 0.0
        self.acks = 0

    def ack(self, key, game_id):
        with self.lock:
            first = self.acked.setdefault(key, game_id)
            if first != game_id:
                self.wrong_repeats.append((key, first, game_id))
            self.acks += 1


class Client(threading.Thread):
    """One player sending its games until each is acknowledged, some of them twice."""

    def __init__(self, index, base, ca, stats, games, types, repeat_share, deadline):
        super().__init__(daemon=True)
        self.index, self.stats, self.deadline = index, stats, deadline
        self.repeat_share = repeat_share
        url = urllib.parse.urlparse(base)
        self.host, self.port = url.hostname, url.port
        self.context = ssl.create_default_context(cafile=ca)
        self.connection = None
        self.password = f"load-pass-{index}"
        self.rng = random.Random(index)
        self.name = f"load{index:03d}"
        self.types, self.count = types, games
        self.done = threading.Event()
        self.enough = threading.Event()
        self.error = None

    def call(self, method, target):
        """Status and body; a cut or refused connection counts as status 0."""
        start = time.monotonic()
        try:
            if self.connection is None:
                self.connection = http.client.HTTPSConnection(self.host, self.port, timeout=30,
                                                              context=self.context)
            self.connection.request(method, target, body=b"" if method == "POST" else None)
            reply = self.connection.getresponse()
            body = reply.read().decode()
            if reply.getheader("Connection", "").lower() == "close":
                self.connection.close()
                self.connection = None
            return reply.status, body
        except (OSError, http.client.HTTPException):
            if self.connection is not None:
                self.connection.close()
            self.connection = None
            return 0, ""
        finally:
            with self.stats.lock:
                self.stats.slowest = max(self.stats.slowest, time.monotonic() - start)

    def register(self):
        status, body = self.call("GET", f"/PlayerInsertV01.php?name={self.name}&pass={self.password}"
                                 "&created=2024-3-5_9:7:3")
        check(status == 200 and body.startswith(" ") and int(body) > 0, f"registration of {self.name}: {body!r}")
        self.player = int(body)
        self.now = datetime.now(timezone.utc).replace(microsecond=0)
        self.lines = []
        for _ in range(self.count):
            self.new_line()

    def new_line(self):
        local_id = len(self.lines) + 1
        game_type = self.types[(local_id - 1) % len(self.types)]
        played = self.now - timedelta(seconds=self.rng.randint(60, 3000))
        line = game_line(self.rng, game_type, self.player, local_id, played, self.now)
        key = (self.player, local_id, played.strftime("%Y-%m-%d %H:%M:%S"))
        self.lines.append((key, line))
        return key, line

    def upload(self, key, line):
        status, body = self.call("POST", f"/GameInsertLineV02.php?L00={line}&pass={self.password}")
        if status == 200 and len(body) >= 20 and body[:2] != "-1":
            check(int(body[:10]) == key[1], f"reply for local id {key[1]}: {body!r}")
            self.stats.ack(key, int(body[10:20]))
            return True
        with self.stats.lock:
            self.stats.failures += 1
        return False

    def run(self):
        try:
            waiting = list(self.lines)
            sent = []
            # Past its own games a client goes on with new ones until told to stop, so that
            # the uploads run on for as long as something (the backup) needs them.
            while waiting or not self.enough.is_set():
                if not waiting:
                    waiting.append(self.new_line())
                check(time.monotonic() < self.deadline, f"{self.name}: {len(waiting)} games never accepted")
                key, line = waiting[0]
                if self.upload(key, line):
                    waiting.pop(0)
                    sent.append((key, line))
                    # The game sends a stored game again when the reply was lost to it.
                    if self.rng.random() < self.repeat_share:
                        again = self.rng.choice(sent)
                        if self.upload(*again):
                            with self.stats.lock:
                                self.stats.repeats += 1
                else:
                    time.sleep(0.05 + self.rng.random() * 0.1)  # then the next upload pass
        except BaseException as e:  # reported by the main thread
            self.error = e
        finally:
            self.done.set()


def stored_games(db):
    return db.rows("SELECT player_id, local_id, played, id, game_type, result, xp_day FROM games")


def played_key(player, local_id, played):
    """The stored play time as the load test writes it: 'YYYY-MM-DD HH:MM:SS'."""
    return (int(player), int(local_id), str(played).replace("T", " ").replace("_", " ")[:19])


def expected_xp(games):
    """XP per player by the rules: per arrival day and game type the three best games."""
    days = {}
    for player, _, _, _, game_type, result, day in games:
        days.setdefault((player, day, game_type), []).append(game_xp(game_type, result))
    xp = {}
    for (player, _, _), values in days.items():
        xp[player] = xp.get(player, 0) + sum(sorted(values, reverse=True)[:3])
    return xp


def check_store(db, stats, players):
    games = stored_games(db)
    stored = {}
    for player, local_id, played, game_id, *_ in games:
        key = played_key(player, local_id, played)
        check(key not in stored, f"game {key} stored twice: ids {stored.get(key)} and {game_id}")
        stored[key] = int(game_id)
    check(not stats.wrong_repeats, f"repeats answered with another id: {stats.wrong_repeats[:3]}")
    missing = [k for k in stats.acked if k not in stored]
    check(not missing, f"{len(missing)} acknowledged uploads not stored, e.g. {missing[:2]} "
          f"(stored under those local ids: {[(k, i) for k, i in stored.items() if k[:2] in [m[:2] for m in missing[:2]]]})")
    moved = [(k, stats.acked[k], stored[k]) for k in stats.acked if stored[k] != stats.acked[k]]
    check(not moved, f"stored under another id than acknowledged: {moved[:2]}")
    extra = [k for k in stored if k not in stats.acked]
    check(not extra, f"{len(extra)} games stored that were never acknowledged, e.g. {extra[:2]}")
    xp = expected_xp(games)
    rows = db.rows("SELECT id, xp FROM players")
    wrong = [(p, x, xp.get(p, 0)) for p, x in rows if int(p) in players and int(x) != xp.get(int(p), 0)]
    check(not wrong, f"XP not what the rules give (player, stored, expected): {wrong[:3]}")
    return len(games)


def fetch(base, ca, target):
    url = urllib.parse.urlparse(base)
    connection = http.client.HTTPSConnection(url.hostname, url.port, timeout=30,
                                             context=ssl.create_default_context(cafile=ca))
    try:
        connection.request("POST", target, body=b"")
        return connection.getresponse().read().decode()
    finally:
        connection.close()


def settled_lists(base, ca, early_players):
    """The lists that no upload after the early clients finished can change."""
    now = datetime.now(timezone.utc)
    targets = [f"/GameReadV03.php?GameType=1&idPlayer=0&RP=1&Year=0&Month=0&idTournament=0",
               f"/GameReadV03.php?GameType=1&idPlayer=0&RP=1&Year={now.year}&Month={now.month}&idTournament=0",
               "/RankReadV03.php?GameType=1"]
    for player in early_players:
        for game_type in (1, 4):
            targets.append(f"/GameReadV03.php?GameType={game_type}&idPlayer={player}&RP=1&Year=0&Month=0"
                           "&idTournament=0")
    return {t: fetch(base, ca, t) for t in targets}


def take_backup(binary, db, folder, stats, live):
    """admin backup while the late clients upload; returns the file, the keys acknowledged
    before it began and the acknowledgements that came while it ran."""
    target = os.path.join(folder, "backup.db")
    with stats.lock:
        before, acks = set(stats.acked), stats.acks
    run = subprocess.run([binary, "admin", "--db", db.path, "backup", target], capture_output=True, text=True)
    with stats.lock:
        during = stats.acks - acks
    check(run.returncode == 0, f"admin backup: {run.returncode} {run.stderr}")
    check(all(not c.done.is_set() for c in live), "the late clients ended before the backup did")
    check(during > 0, "no upload was acknowledged while the backup ran")
    return target, before, during


def check_backup(binary, cluster_, path, before, early_players):
    from sqlite3 import connect
    with connect(path) as db:
        report = db.execute("PRAGMA integrity_check").fetchall()
        games = db.execute("SELECT player_id, local_id, played, id, game_type, result, xp_day FROM games").fetchall()
        xp_rows = db.execute("SELECT id, xp FROM players").fetchall()
    check(report == [("ok",)], f"integrity_check of the backup: {report[:3]}")
    held = {played_key(p, l, t): i for p, l, t, i, *_ in games}
    lost = [k for k in before if k not in held]
    check(not lost, f"{len(lost)} uploads acknowledged before the backup are not in it, e.g. {lost[:2]}")
    xp = expected_xp(games)
    wrong = [(p, x, xp.get(p, 0)) for p, x in xp_rows if x != xp.get(p, 0)]
    check(not wrong, f"the backup's XP disagrees with its games (player, stored, expected): {wrong[:3]}")

    # Restore as server/README.md says: the copy becomes the database of a stopped service.
    live = settled_lists(cluster_.base, cluster_.balancer.ca, early_players)
    restored = os.path.join(cluster_.folder, "restored")
    os.makedirs(restored, mode=0o700)
    shutil.copy2(path, os.path.join(restored, "zubrel.db"))
    server = cluster.Server(binary, restored, 0, os.path.join(restored, "zubrel.db"))
    balancer = cluster.Balancer(restored, [server])
    try:
        again = settled_lists(f"https://127.0.0.1:{balancer.port}", balancer.ca, early_players)
    finally:
        balancer.close()
        code = server.stop()
    check(code == 0, f"the restored service exited with {code}")
    for target, text in live.items():
        check(not text.startswith(("-1", "0000")), f"{target} answers nothing: {text[:20]!r}")
        check(again[target] == text, f"the restored database answers {target} otherwise:\n"
              f"{text[:300]!r}\n{again[target][:300]!r}")
    return len(games), len(live)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--server", required=True)
    p.add_argument("--store", choices=["sqlite", "postgres"], default="postgres")
    p.add_argument("--processes", type=int, default=2)
    p.add_argument("--clients", type=int, default=64)
    p.add_argument("--early-games", type=int, default=6, help="games of each early client (types 1 and 4)")
    p.add_argument("--late-games", type=int, default=16, help="games of each late client (type 4)")
    p.add_argument("--repeats", type=float, default=0.2, help="share of uploads sent twice")
    p.add_argument("--kill", action="store_true", help="SIGKILL one process mid-run and restart it")
    p.add_argument("--restart-db", action="store_true", help="restart the database mid-run")
    p.add_argument("--backup", action="store_true", help="admin backup while the uploads go on (SQLite)")
    p.add_argument("--timeout", type=float, default=240)
    args = p.parse_args()
    check(not args.backup or args.store == "sqlite", "--backup is for SQLite (PostgreSQL: pg_dump)")

    try:
        setup = cluster.Cluster(args.server, args.store, args.processes)
    except cluster.Skip as e:
        print(f"SKIPPED: {e}")
        sys.exit(77)
    codes = []
    try:
        stats = Stats()
        deadline = time.monotonic() + args.timeout
        half = args.clients // 2
        clients = [Client(i, setup.base, setup.balancer.ca, stats,
                          args.early_games if i < half else args.late_games,
                          (1, 4) if i < half else (4,), args.repeats, deadline)
                   for i in range(args.clients)]
        # A kill or a restart must come while uploads run: then every client goes on with new
        # games until the last of them came, however fast the service stores.
        waits_for_events = args.kill or args.restart_db
        for c in clients:
            c.register()
            if not waits_for_events and (not args.backup or c in clients[:half]):
                c.enough.set()
        players = {c.player for c in clients}
        early, late = clients[:half], clients[half:]
        total = sum(len(c.lines) for c in clients)
        started = time.monotonic()
        for c in clients:
            c.start()

        events = []
        if args.kill:
            events.append((total // 3, "kill"))
        if args.restart_db:
            events.append((2 * total // 3, "restart-db"))
        backup = None
        while not all(c.done.is_set() for c in clients):
            with stats.lock:
                distinct = len(stats.acked)
            if events and distinct >= events[0][0]:
                _, what = events.pop(0)
                if what == "kill":
                    setup.servers[0].kill()
                    time.sleep(0.5)
                    setup.servers[0].start()
                else:
                    setup.db.restart()
                print(f"{what} after {distinct} of {total} uploads", flush=True)
                if not events:
                    for c in early if args.backup else clients:
                        c.enough.set()
            if args.backup and backup is None and all(c.done.is_set() for c in early):
                backup = take_backup(args.server, setup.db, setup.folder, stats, late)
                for c in late:
                    c.enough.set()
                print(f"backup after {len(backup[1])} of {total} uploads, {backup[2]} acknowledged meanwhile",
                      flush=True)
            time.sleep(0.01)
        seconds = time.monotonic() - started
        errors = [c.error for c in clients if c.error]
        if errors:
            raise errors[0]
        check(not events, f"{[e[1] for e in events]} never came")
        check(not args.backup or backup is not None, "no backup was taken")

        # The service's own deadlines (a free connection, connecting, a statement) are
        # 15 s at most: a reply slower than that hung.
        check(stats.slowest < 20, f"a reply took {stats.slowest:.1f} s")
        stored = check_store(setup.db, stats, players)
        print(f"{args.store}, {args.processes} process(es), {args.clients} clients: {stored} games stored once each, "
              f"{stats.repeats} repeats answered with the first id, {stats.failures} failed tries sent again, "
              f"slowest reply {stats.slowest:.2f} s, {seconds:.1f} s")
        if backup:
            held, lists = check_backup(args.server, setup, backup[0], backup[1], [c.player for c in early])
            print(f"backup: integrity ok, {held} games, restored it answers {lists} settled lists as the live service")
    finally:
        codes = setup.close()
    check(all(c == 0 for c in codes), f"a service process exited with {codes}")
    print("passed")


if __name__ == "__main__":
    main()
