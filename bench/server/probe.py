#!/usr/bin/env python3
"""The connection probes, full size, against a release zubrel-server on loopback:

  slow  64 clients send their request one byte every 4 s; meanwhile wrk measures the p99 of
        /health and of uploads (goal < 50 ms each).
  idle  1,000 kept-alive connections are opened and left idle (spread over ten loopback
        addresses, below the per-address limit); then one more client measures the p99 of
        /health (goal < 50 ms), and the idle ones are checked to be still open and served.
  full  10,000 idle connections from 40 addresses (250 each, below the per-address limit)
        would fill the cap; 1,000 new clients then connect one after another and ask
        /health: the p99 of their replies, connection included (goal < 50 ms), and how many
        idle ones were closed to make room (the longest idle first).

    bench/server/probe.py [--server PATH] [--duration SECONDS] [slow] [idle] [full]
"""
import argparse
import os
import socket
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench  # noqa: E402

GOAL_MS = 50.0
REQUEST = b"GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"


def connect(port, source="127.0.0.1"):
    s = socket.socket()
    s.settimeout(10)
    s.bind((source, 0))
    s.connect(("127.0.0.1", port))
    return s


def reply(s):
    data = b""
    while b"\r\n\r\nok" not in data:
        chunk = s.recv(4096)
        if not chunk:
            return False
        data += chunk
    return True


def probe_slow(service, duration, clients=64, interval=4.0):
    sockets = [connect(service.port) for _ in range(clients)]
    stop = threading.Event()

    def drip():
        sent = 0
        while not stop.is_set() and sent < len(REQUEST) - 1:
            for s in sockets:
                s.sendall(REQUEST[sent:sent + 1])
            sent += 1
            stop.wait(interval)

    dripper = threading.Thread(target=drip)
    dripper.start()
    try:
        figures = [(what,) + service.wrk(what, 8, duration) for what in ("health", "upload")]
    finally:
        stop.set()
        dripper.join()
    for s in sockets:
        s.close()
    print(f"slow: {clients} clients sending a header byte every {interval:g} s; wrk -c8 -d{duration}s beside them")
    for what, rps, p99 in figures:
        print(f"  {what:7s} {rps:9.0f} req/s   p99 {p99:7.2f} ms   {p99 / GOAL_MS:5.2f} x goal ({GOAL_MS:g} ms)")


def probe_idle(service, duration, count=1000, per_address=100):
    idle = []
    for i in range(count):
        s = connect(service.port, f"127.0.0.{2 + i // per_address}")
        s.sendall(REQUEST)
        if not reply(s):
            raise SystemExit(f"idle connection {i} was refused")
        idle.append(s)
    rps, p99 = service.wrk("health", 1, duration, threads=1)
    alive = 0
    for s in idle:
        try:
            s.sendall(REQUEST)
            alive += reply(s)
        except OSError:
            pass
        s.close()
    print(f"idle: {count} kept-alive idle connections, then one more client (wrk -c1 -d{duration}s)")
    print(f"  health  {rps:9.0f} req/s   p99 {p99:7.2f} ms   {p99 / GOAL_MS:5.2f} x goal ({GOAL_MS:g} ms)")
    print(f"  idle connections still served afterwards: {alive} of {count}")


def probe_full(service, duration, count=10000, per_address=250, clients=1000):
    import time
    idle = []
    for i in range(count):
        s = socket.socket()
        s.bind((f"127.0.0.{10 + i // per_address}", 0))
        s.setblocking(False)
        try:
            s.connect(("127.0.0.1", service.port))
        except BlockingIOError:
            pass
        idle.append(s)
    time.sleep(1)
    times = []
    failed = 0
    for _ in range(clients):
        start = time.monotonic()
        try:
            with connect(service.port, "127.0.0.200") as s:
                s.sendall(REQUEST)
                if reply(s):
                    times.append((time.monotonic() - start) * 1000)
                else:
                    failed += 1
        except OSError:
            failed += 1
    closed = 0
    for s in idle:
        try:
            closed += s.recv(1, socket.MSG_DONTWAIT) == b""
        except BlockingIOError:
            pass
        except OSError:
            closed += 1
        s.close()
    times.sort()
    p99 = times[int(len(times) * 0.99) - 1] if times else float("inf")
    print(f"full: {count} idle connections from {count // per_address} addresses, then "
          f"{clients} new clients one after another")
    print(f"  health  p99 {p99:7.2f} ms (connection included)   {p99 / GOAL_MS:5.2f} x goal "
          f"({GOAL_MS:g} ms); {failed} not served")
    print(f"  idle connections closed to make room: {closed} of {count}")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--server", default=os.path.join(bench.ROOT, "build/release/server/zubrel-server"))
    p.add_argument("--duration", type=int, default=5)  # inside the default idle time-out
    p.add_argument("--port", type=int, default=18481)
    p.add_argument("probes", nargs="*", default=["slow", "idle"])
    args = p.parse_args()
    # The idle probe needs a descriptor per connection on this side too.
    import resource
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

    service = bench.Service(bench.release_server(args.server), args.port)
    try:
        for probe in args.probes:
            {"slow": probe_slow, "idle": probe_idle, "full": probe_full}[probe](service, args.duration)
    finally:
        service.close()


if __name__ == "__main__":
    main()
