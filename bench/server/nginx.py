#!/usr/bin/env python3
"""The service against nginx on the same machine, same client, same bytes:

  /health        the service as it starts by default against nginx with 4 workers answering
                 "ok" (goal >= 0.8); the service on one event loop (--loops 1) against
                 nginx with 1 worker (goal >= 1.0)
  list (gzip)    the 100-row all-time list, asked gzip-encoded as the game asks, against
                 nginx serving the very bytes the service sent as a static file, same pairs

wrk -t4 -c64 for each, nginx and the service in turn. Installs nginx-light and wrk (Debian)
when they are missing. Both write an access-log line per request to /dev/null.

    bench/server/nginx.py [--server PATH] [--duration SECONDS] [--rounds N]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench  # noqa: E402

NGINX = "/usr/sbin/nginx"


def ensure_tools():
    missing = [p for p, path in (("nginx-light", NGINX), ("wrk", shutil.which("wrk") or "/-"))
               if not os.path.exists(path)]
    if missing:
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", *missing], check=True, env=env)


class Nginx:
    def __init__(self, port, workers, folder):
        self.folder = folder
        conf = os.path.join(folder, f"nginx-{workers}.conf")
        with open(conf, "w") as f:
            f.write(f"""
worker_processes {workers};
pid {folder}/nginx-{workers}.pid;
error_log {folder}/error.log;
{"user root;" if os.geteuid() == 0 else ""}
events {{ worker_connections 4096; }}
http {{
    access_log /dev/null;
    client_body_temp_path {folder}/body;
    proxy_temp_path {folder}/proxy;
    fastcgi_temp_path {folder}/fastcgi;
    uwsgi_temp_path {folder}/uwsgi;
    scgi_temp_path {folder}/scgi;
    keepalive_requests 1000000;
    server {{
        listen 127.0.0.1:{port} reuseport;
        location = /health {{ default_type text/plain; return 200 "ok"; }}
        location = /list {{
            default_type "text/html; charset=utf-8";
            add_header Content-Encoding gzip;
            add_header Vary Accept-Encoding;
            alias {folder}/list.gz;
        }}
    }}
}}
""")
        self.proc = subprocess.Popen([NGINX, "-p", folder, "-c", conf, "-g", "daemon off;"],
                                     stderr=subprocess.DEVNULL, preexec_fn=bench.die_with_parent)
        self.base = f"http://127.0.0.1:{port}"
        for _ in range(100):
            try:
                if urllib.request.urlopen(self.base + "/health", timeout=2).read() == b"ok":
                    return
            except OSError:
                time.sleep(0.05)
        raise SystemExit("nginx did not start: " + open(os.path.join(folder, "error.log")).read())

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def wrk(url, duration, script=None, headers=()):
    cmd = ["wrk", "-t4", "-c64", f"-d{duration}s"]
    for header in headers:
        cmd += ["-H", header]
    if script:
        cmd += ["-s", os.path.join(bench.HERE, script)]
    env = dict(os.environ, ZUBREL_ENCODING="gzip")
    out = subprocess.run(cmd + [url], capture_output=True, text=True, env=env, check=True).stdout
    problems = re.search(r"Non-2xx or 3xx responses: \d+|Socket errors: .*", out)
    if problems:
        print(f"{url}: {problems.group(0)}", file=sys.stderr)
    return float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--server", default=os.path.join(bench.ROOT, "build/release/server/zubrel-server"))
    p.add_argument("--duration", type=int, default=5)
    p.add_argument("--rounds", type=int, default=2)
    p.add_argument("--port", type=int, default=18490)
    args = p.parse_args()
    ensure_tools()
    binary = bench.release_server(args.server)
    folder = tempfile.mkdtemp(prefix="zubrel-nginx-")
    os.chmod(folder, 0o755)
    rows = []
    try:
        for loops, workers, goal in ((None, 4, 0.8), (1, 1, 1.0)):
            extra = ["--loops", str(loops)] if loops else []
            service = bench.Service(binary, args.port, *extra)
            try:
                request = urllib.request.Request(service.base + bench.LIST, data=b"", method="POST",
                                                 headers={"Accept-Encoding": "gzip"})
                with urllib.request.urlopen(request, timeout=30) as r:
                    body = r.read()
                with open(os.path.join(folder, "list.gz"), "wb") as f:
                    f.write(body)
                os.chmod(os.path.join(folder, "list.gz"), 0o644)
                web = Nginx(args.port + 1, workers, folder)
                try:
                    for what in ("/health", "list (gzip)"):
                        ours, theirs = [], []
                        for _ in range(args.rounds):
                            if what == "/health":
                                theirs.append(wrk(web.base + "/health", args.duration))
                                ours.append(wrk(service.base + "/health", args.duration))
                            else:
                                theirs.append(wrk(web.base + "/list", args.duration,
                                                  headers=["Accept-Encoding: gzip"]))
                                ours.append(wrk(service.base, args.duration, script="read.lua"))
                        label = (f"service (default, 4 loops) / nginx 4 workers" if not loops
                                 else "service --loops 1 / nginx 1 worker")
                        rows.append((what, label, max(ours), max(theirs), goal, len(body)))
                finally:
                    web.close()
            finally:
                service.close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"wrk -t4 -c64 -d{args.duration}s, best of {args.rounds}, loopback, plain HTTP; "
          f"load average {os.getloadavg()[0]:.1f}")
    for what, label, ours, theirs, goal, size in rows:
        extra = f" ({size} bytes)" if what != "/health" else ""
        print(f"  {what + extra:24s} {label:46s} {ours:9.0f} / {theirs:9.0f} req/s = "
              f"{ours / theirs:5.2f} (goal >= {goal:g})")


if __name__ == "__main__":
    main()
