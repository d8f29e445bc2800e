#!/usr/bin/env python3
"""The distributed set-up under wrk, in one run: PostgreSQL with one, two and four
zubrel-server processes behind HAProxy, beside SQLite's single process behind the same
balancer. Each set-up gets 64 players with 20 games each, then wrk (HTTPS through the
balancer) measures /health (what the balancer and TLS allow), distinct uploads of all players
in turn and the 100-row all-time list.
Prints requests per second and the ratio to SQLite's single process.

    bench/server/distributed.py [--server PATH] [--duration S] [--connections 64] [--threads 4]
"""
import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "server"))
import cluster  # noqa: E402
import load  # noqa: E402
from bench import release_server  # noqa: E402

SETUPS = [("sqlite", 1), ("postgres", 1), ("postgres", 2), ("postgres", 4)]
WORK = {"health": None, "upload": "uploads.lua", "list": "read.lua"}
NAMES = {"health": "/health (the balancer's ceiling)", "upload": "GameInsertLineV02.php (distinct)",
         "list": "GameReadV03.php (100 rows)"}


def seed(setup, players):
    """Registers the players and uploads 20 games each; returns their line tails and passwords."""
    stats = load.Stats()
    clients = [load.Client(i, setup.base, setup.balancer.ca, stats, 20, (4,), 0.0, float("inf"))
               for i in range(players)]
    tails, passes = [], []
    for c in clients:
        c.register()
        c.enough.set()
        c.start()
        tails.append(c.lines[0][1][15:])
        passes.append(c.password)
    for c in clients:
        c.join()
        if c.error:
            raise c.error
    return tails, passes


def wrk(setup, what, connections, threads, duration, tails, passes):
    env = dict(os.environ, ZUBREL_TAILS=",".join(tails), ZUBREL_PASSES=",".join(passes))
    script = ["-s", os.path.join(HERE, WORK[what]), setup.base] if WORK[what] else [setup.base + "/health"]
    out = subprocess.run(["wrk", "-t", str(threads), "-c", str(connections), "-d", f"{duration}s", *script],
                         capture_output=True, text=True, env=env, check=True).stdout
    problems = re.search(r"Non-2xx or 3xx responses: \d+|Socket errors: .*|refused uploads: [1-9]\d*", out)
    if problems:
        print(f"{what}: {problems.group(0)}", file=sys.stderr)
    return float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--server", default=os.path.join(ROOT, "build/release/server/zubrel-server"))
    p.add_argument("--duration", type=int, default=10)
    p.add_argument("--connections", type=int, default=64)
    p.add_argument("--threads", type=int, default=4)
    p.add_argument("--players", type=int, default=64)
    args = p.parse_args()
    binary = release_server(args.server)

    figures = {}
    for store, processes in SETUPS:
        setup = cluster.Cluster(binary, store, processes)
        try:
            tails, passes = seed(setup, args.players)
            # The list first, on the seeded games; uploads add to them.
            for what in ("health", "list", "upload"):
                figures[(store, processes, what)] = wrk(setup, what, args.connections, args.threads,
                                                        args.duration, tails, passes)
        finally:
            setup.close()

    print(f"wrk -t{args.threads} -c{args.connections} -d{args.duration}s, HTTPS through HAProxy on loopback, "
          f"{args.players} players")
    for what in ("health", "upload", "list"):
        base = figures[("sqlite", 1, what)]
        for store, processes in SETUPS:
            rps = figures[(store, processes, what)]
            label = f"{store} x{processes}"
            print(f"{NAMES[what]:34s} {label:12s} {rps:9.0f} req/s {rps / base:5.2f} x SQLite")


if __name__ == "__main__":
    main()
