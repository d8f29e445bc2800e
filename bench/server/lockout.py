#!/usr/bin/env python3
"""The owner of an account logs in while strangers flood wrong passwords for it.

Starts a zubrel-server (default build/release/server/zubrel-server, the production argon2id
cost) on loopback with plain HTTP and a temporary database, registers one player and logs
it in once from its device (127.0.0.2, with a device token unless --address-only), then for
--duration seconds lets --strangers threads, each on an address of its own (127.0.0.10 on),
send wrong passwords as fast as they are answered, while the owner's device logs in every
--interval seconds. Prints the owner's logins that got in, their latency, the strangers'
requests and how many of their guesses the service evaluated (the player's failures as the
database counts them).
"""
import argparse
import http.client
import os
import shutil
import socket
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOKEN = "Lq7mZ2xW9-vB4nK0_cR8tY3sJ6hD1fGp"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def call(port, source, method, target):
    c = http.client.HTTPConnection("127.0.0.1", port, timeout=30, source_address=(source, 0))
    try:
        c.request(method, target, headers={"Content-Length": "0"})
        return c.getresponse().read().decode()
    finally:
        c.close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--server", default=os.path.join(ROOT, "build/release/server/zubrel-server"))
    p.add_argument("--duration", type=float, default=20)
    p.add_argument("--strangers", type=int, default=50)
    p.add_argument("--interval", type=float, default=0.5)
    p.add_argument("--address-only", action="store_true", help="the owner sends no device token")
    args = p.parse_args()

    work = tempfile.mkdtemp(prefix="zubrel-lockout-")
    db = os.path.join(work, "zubrel.db")
    port = free_port()
    server = subprocess.Popen([args.server, "--listen", f"127.0.0.1:{port}", "--db", db,
                               "--outbox", os.path.join(work, "outbox")],
                              stderr=subprocess.DEVNULL)
    try:
        for _ in range(200):
            try:
                call(port, "127.0.0.1", "GET", "/health")
                break
            except OSError:
                time.sleep(0.05)
        reply = call(port, "127.0.0.1", "GET",
                     "/PlayerInsertV01.php?name=Ana&pass=secret&created=2024-3-5_9:7:3")
        assert reply.startswith(" ") and not reply.startswith(" -"), reply
        device = "" if args.address_only else "&device=" + TOKEN
        login = "/PlayerFindV02.php?name=Ana&pass=secret" + device
        assert not call(port, "127.0.0.2", "POST", login).startswith(" -1"), "first login"

        stop = time.monotonic() + args.duration
        sent = [0] * args.strangers

        def stranger(i):
            source = f"127.0.0.{10 + i}"
            n = 0
            while time.monotonic() < stop:
                n += 1
                try:
                    call(port, source, "POST", f"/PlayerFindV02.php?name=Ana&pass=guess{i}x{n}")
                    sent[i] += 1
                except OSError:
                    pass

        threads = [threading.Thread(target=stranger, args=(i,)) for i in range(args.strangers)]
        for t in threads:
            t.start()
        logins, latencies = [], []
        while time.monotonic() < stop:
            begun = time.monotonic()
            logins.append(not call(port, "127.0.0.2", "POST", login).startswith(" -1"))
            latencies.append(time.monotonic() - begun)
            time.sleep(max(0.0, args.interval - (time.monotonic() - begun)))
        for t in threads:
            t.join()
    finally:
        server.terminate()
        server.wait()
    con = sqlite3.connect(db)
    row = con.execute("SELECT failures FROM proof_failures WHERE subject = 'player:1'").fetchone()
    con.close()
    shutil.rmtree(work, ignore_errors=True)
    evaluated = row[0] if row else 0
    latencies.sort()
    print(f"server: {args.server}")
    print(f"owner ({'address only' if args.address_only else 'device token'}): "
          f"{sum(logins)}/{len(logins)} logins got in, latency median "
          f"{statistics.median(latencies) * 1000:.1f} ms, worst {latencies[-1] * 1000:.1f} ms")
    print(f"strangers: {args.strangers} addresses, {sum(sent)} wrong passwords in "
          f"{args.duration:.0f} s ({sum(sent) / args.duration:.0f}/s), {evaluated} of them evaluated")
    return 0


if __name__ == "__main__":
    sys.exit(main())
