#!/usr/bin/env python3
"""Time of one rank or month-list request at 10k, 100k and 1M stored games, and the ratio of
the largest size to the smallest; or the p90 and p99 of uploads at each size.

    bench/server/sizes.py rank|month|upload [--sizes 10000,100000,1000000] [--duration S]
                          [--connections 8,64] [--syncs] [--server PATH] [--seed PATH]
                          [--data DIR]

rank:  RankReadV03.php?GameType=4 (the twelve-month rank of type 4)
month: GameReadV03.php for months with no games (another one each request, so none comes
       from the list cache), type 4, all players

Each size's database is made once by zubrel-seed (games straight into the store) and kept
in --data (default build/release/bench-data) for later runs. wrk runs with one connection,
so the time of a request is 1 / (requests per second).

upload: distinct GameInsertLineV02.php uploads of the seeded player "bench" (wrk --latency -t2)
        into a copy of each size's database (after one upload that makes the password's proof
        known), at each of --connections; --syncs also counts the
        service's fsync and fdatasync calls during each run (perf trace).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RELEASE = os.path.join(ROOT, "build/release")
PATHS = {
    "rank": "/RankReadV03.php?GameType=4",
    "month": "/GameReadV03.php?GameType=4&idPlayer=0&RP=0&Year=2001&Month=1&idTournament=0",
}
SCRIPTS = {"rank": "post.lua", "month": "month.lua"}


def build(target):
    subprocess.run(["cmake", "-S", ROOT, "-B", RELEASE, "-DCMAKE_BUILD_TYPE=Release"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", RELEASE, "--target", target, "-j2"], check=True)


def seeded(args, games):
    path = os.path.join(args.data, f"games-{games}.db")
    if not os.path.exists(path):
        os.makedirs(args.data, exist_ok=True)
        partial = path + ".part"
        for suffix in ("", "-wal", "-shm"):
            if os.path.exists(partial + suffix):
                os.remove(partial + suffix)
        subprocess.run([args.seed, "--db", partial, "--games", str(games)], check=True)
        os.rename(partial, path)
    return path


def measure(args, db, what):
    port = args.port
    base = f"http://127.0.0.1:{port}"
    server = subprocess.Popen([args.server, "--listen", f"127.0.0.1:{port}", "--db", db],
                              stderr=subprocess.DEVNULL)
    try:
        for _ in range(200):
            try:
                with urllib.request.urlopen(base + "/health", timeout=5) as r:
                    if r.read() == b"ok":
                        break
            except OSError:
                time.sleep(0.05)
        req = urllib.request.Request(base + PATHS[what], data=b"", method="POST")
        with urllib.request.urlopen(req, timeout=60) as r:
            reply = r.read().decode()
        assert not reply.startswith("-1"), reply[:40]
        env = dict(os.environ, ZUBREL_PATH=PATHS[what])
        out = subprocess.run(["wrk", "-t1", "-c1", f"-d{args.duration}s", "-s",
                              os.path.join(HERE, SCRIPTS[what]), base + "/"],
                             capture_output=True, text=True, env=env, check=True).stdout
        problems = re.search(r"Non-2xx or 3xx responses: \d+|Socket errors: .*", out)
        if problems:
            print(f"{what}: {problems.group(0)}", file=sys.stderr)
        return 1.0 / float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
    finally:
        server.terminate()
        server.wait()


def started(args, db):
    base = f"http://127.0.0.1:{args.port}"
    server = subprocess.Popen([args.server, "--listen", f"127.0.0.1:{args.port}", "--db", db],
                              stderr=subprocess.DEVNULL)
    for _ in range(600):
        try:
            with urllib.request.urlopen(base + "/health", timeout=5) as r:
                if r.read() == b"ok":
                    return server, base
        except OSError:
            time.sleep(0.05)
    server.terminate()
    raise RuntimeError("the service did not start")


def uploads(args, seeded_db):
    """[(connections, uploads/s, p90 ms, p99 ms, syncs)] of uploads into a copy of seeded_db."""
    sys.path.insert(0, HERE)
    from bench import line_parts
    work = os.path.join(args.data, "upload-run")
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    db = os.path.join(work, "games.db")
    shutil.copyfile(seeded_db, db)
    # The copy on disk first: the service's first fsyncs would wait for it instead.
    with open(db, "rb+") as f:
        os.fsync(f.fileno())
    head, tail = line_parts(1)  # "bench", the seeding tool's first player
    server, base = started(args, db)
    rows = []
    try:
        # The first proof of a password costs its argon2 hash, once per player and password
        # (64 connections sending it at once would each wait for one): one upload first.
        req = urllib.request.Request(f"{base}/GameInsertLineV02.php?L00={head}{999999999:010d}{tail}"
                                     "&pass=bench-password", data=b"", method="POST")
        with urllib.request.urlopen(req, timeout=60) as r:
            reply = r.read().decode()
        assert not reply.startswith("-1"), reply[:40]
        for connections in [int(c) for c in args.connections.split(",")]:
            tracer = None
            if args.syncs:
                tracer = subprocess.Popen(["perf", "trace", "-s", "-e", "fsync,fdatasync", "-p",
                                           str(server.pid)], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.PIPE, text=True)
                time.sleep(1)
            env = dict(os.environ, ZUBREL_TAILS=tail, ZUBREL_PASSES="bench-password")
            out = subprocess.run(["wrk", "--latency", "-t2", f"-c{connections}", f"-d{args.duration}s",
                                  "-s", os.path.join(HERE, "uploads.lua"), base],
                                 capture_output=True, text=True, env=env, check=True).stdout
            syncs = ""
            if tracer:
                tracer.send_signal(2)
                report = tracer.communicate()[1]
                # perf's summary, per thread: "name calls errors total min avg max ..." (ms)
                calls = {}
                for name, n, total in re.findall(r"^\s*(fsync|fdatasync)\s+(\d+)\s+\d+\s+([\d.]+)",
                                                 report, re.M):
                    c, t = calls.get(name, (0, 0.0))
                    calls[name] = (c + int(n), t + float(total))
                syncs = ", ".join(f"{c} {name} ({t / c:.1f} ms each)"
                                  for name, (c, t) in sorted(calls.items())) or "no fsync"
            problems = re.search(r"Non-2xx or 3xx responses: \d+|Socket errors: .*|refused uploads: [1-9]\d*", out)
            if problems:
                print(f"upload -c{connections}: {problems.group(0)}", file=sys.stderr)
            ms = {}
            for pct in ("90", "99"):
                value, unit = re.search(rf"\s{pct}%\s+([\d.]+)(us|ms|s)\b", out).groups()
                ms[pct] = float(value) * {"us": 0.001, "ms": 1.0, "s": 1000.0}[unit]
            rps = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))
            rows.append((connections, rps, ms["90"], ms["99"], syncs))
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    return rows


def main():
    p = argparse.ArgumentParser()
    p.add_argument("what", choices=sorted(PATHS) + ["upload"])
    p.add_argument("--sizes", default="10000,100000,1000000")
    p.add_argument("--duration", type=int, default=5)
    p.add_argument("--server", default=os.path.join(RELEASE, "server/zubrel-server"))
    p.add_argument("--seed", default=os.path.join(RELEASE, "bench/server/zubrel-seed"))
    p.add_argument("--data", default=os.path.join(RELEASE, "bench-data"))
    p.add_argument("--port", type=int, default=18490)
    p.add_argument("--connections", default="8,64")
    p.add_argument("--syncs", action="store_true")
    args = p.parse_args()
    for tool, target in ((args.server, "zubrel-server"), (args.seed, "zubrel-seed")):
        if not os.access(tool, os.X_OK):
            build(target)

    sizes = [int(s) for s in args.sizes.split(",")]
    if args.what == "upload":
        print(f"uploads: wrk --latency -t2 -d{args.duration}s, loopback, plain HTTP; p99 goal < 20 ms")
        for n in sizes:
            for connections, rps, p90, p99, syncs in uploads(args, seeded(args, n)):
                print(f"{n:>9} games  -c{connections:<3} {rps:8.0f} uploads/s   p90 {p90:7.2f} ms"
                      f"   p99 {p99:7.2f} ms" + (f"   {syncs}" if syncs else ""))
        return
    times = [measure(args, seeded(args, n), args.what) for n in sizes]
    print(f"{args.what}: {PATHS[args.what]}  (wrk -t1 -c1 -d{args.duration}s, loopback, plain HTTP)")
    for n, t in zip(sizes, times):
        print(f"{n:>9} games   {t * 1000:9.3f} ms")
    print(f"{sizes[-1]} / {sizes[0]} games: {times[-1] / times[0]:.2f} x")


if __name__ == "__main__":
    main()
