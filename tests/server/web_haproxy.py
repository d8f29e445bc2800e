#!/usr/bin/env python3
"""The web game through the HAProxy of server/deploy/haproxy.cfg, as an installation runs
it: the config itself, moved to loopback ports and test certificates, in front of two
zubrel-server processes with --web over HTTPS. The balancer must pass the wasm's content
type, the processes' gzip and ETags (the same from either process, so a 304 holds wherever
the next request goes) and its health checks.

    web_haproxy.py --server PATH --config server/deploy/haproxy.cfg
"""
import argparse
import gzip
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77


def check(condition, message):
    if not condition:
        raise SystemExit("FAILED: " + message)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def curl(url, cacert, *extra):
    out = subprocess.run(["curl", "-sS", "--cacert", cacert, "-D", "-", *extra, url],
                         capture_output=True, check=True, timeout=30).stdout
    head, _, body = out.partition(b"\r\n\r\n")
    lines = head.decode().split("\r\n")
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    return int(lines[0].split()[1]), headers, body


def loopback_config(text, port, pem, ca, backends):
    """The deploy config on this machine: no syslog or user switch, our port and files, and
    fewer connections than a server's (this machine's file limit is lower)."""
    out = []
    for line in text.splitlines():
        stripped = line.strip()
        if stripped.startswith(("log ", "user ", "group ")) or stripped == "option httplog":
            continue
        if stripped.startswith("server app"):
            continue
        line = re.sub(r"bind :443 ssl crt \S+", f"bind 127.0.0.1:{port} ssl crt {pem}", line)
        line = line.replace("/etc/haproxy/zubrel-backends-ca.pem", ca)
        line = re.sub(r"^(\s*)maxconn \d+", r"\1maxconn 4096", line)
        out.append(line)
        if stripped.startswith("default-server"):
            out += [f"    server app{i} 127.0.0.1:{p}" for i, p in enumerate(backends)]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--config", required=True)
    args = parser.parse_args()
    haproxy = shutil.which("haproxy") or "/usr/sbin/haproxy"
    if not os.access(haproxy, os.X_OK):
        print("SKIPPED: haproxy is missing (scripts/setup installs it)")
        sys.exit(SKIP)
    with tempfile.TemporaryDirectory() as folder:
        web = os.path.join(folder, "web")
        os.makedirs(web)
        wasm = b"\0asm\1\0\0\0" + bytes(range(256)) * 200
        with open(os.path.join(web, "zubrel.wasm"), "wb") as f:
            f.write(wasm)
        with open(os.path.join(web, "index.html"), "w") as f:
            f.write("<!doctype html><title>Zubrel</title>")
        cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", cert], check=True, capture_output=True)
        pem = os.path.join(folder, "haproxy.pem")
        with open(pem, "w") as f:
            f.write(open(cert).read() + open(key).read())
        procs = []
        try:
            ports = []
            for n in range(2):
                log = os.path.join(folder, f"server{n}.log")
                procs.append(subprocess.Popen(
                    [args.server, "--listen", "127.0.0.1:0", "--db", os.path.join(folder, f"z{n}.db"),
                     "--outbox", os.path.join(folder, "outbox"), "--tls-cert", cert, "--tls-key", key,
                     "--max-per-address", "0", "--failures-per-address", "0", "--web", web],
                    stdout=subprocess.DEVNULL, stderr=open(log, "w")))
                deadline = time.time() + 20
                found = None
                while time.time() < deadline and not found:
                    found = re.search(r"listening on https://127\.0\.0\.1:(\d+)/", open(log).read())
                    check(procs[-1].poll() is None, "zubrel-server ended: " + open(log).read())
                    time.sleep(0.02)
                check(found, "zubrel-server did not start")
                ports.append(int(found.group(1)))
            port = free_port()
            config = os.path.join(folder, "haproxy.cfg")
            with open(config, "w") as f:
                f.write(loopback_config(open(args.config).read(), port, pem, cert, ports))
            check(subprocess.run([haproxy, "-c", "-f", config], capture_output=True).returncode == 0,
                  "haproxy -c refuses the deploy config")
            procs.append(subprocess.Popen([haproxy, "-db", "-f", config], stdout=subprocess.DEVNULL,
                                          stderr=open(os.path.join(folder, "haproxy.log"), "w")))
            base = f"https://127.0.0.1:{port}"
            deadline = time.time() + 20
            while True:
                try:
                    if curl(base + "/health", cert)[0] == 200:
                        break
                except subprocess.CalledProcessError:
                    pass
                check(time.time() < deadline, "the balancer never answered /health")
                time.sleep(0.1)

            status, headers, body = curl(base + "/zubrel.wasm", cert, "-H", "Accept-Encoding: gzip")
            check(status == 200 and headers.get("content-type") == "application/wasm",
                  "wasm through the balancer: %d %r" % (status, headers))
            check(headers.get("content-encoding") == "gzip" and gzip.decompress(body) == wasm,
                  "the processes' gzip passes: %r" % headers)
            tag = headers.get("etag")
            check(tag, "the ETag passes")
            # Whichever process answers, the tag is the same and a 304 holds.
            for p in ports:
                _, direct, _ = curl(f"https://127.0.0.1:{p}/zubrel.wasm", cert, "-H",
                                    "Accept-Encoding: gzip")
                check(direct.get("etag") == tag, "process %d gives another ETag" % p)
            for _ in range(4):
                status, _, body = curl(base + "/zubrel.wasm", cert, "-H", "Accept-Encoding: gzip",
                                       "-H", "If-None-Match: " + tag)
                check(status == 304 and body == b"", "304 through the balancer: %d" % status)
            status, headers, body = curl(base + "/", cert)
            check(status == 200 and body.startswith(b"<!doctype html>") and
                  headers.get("cache-control") == "no-cache", "the page through the balancer")
        finally:
            for p in reversed(procs):
                p.terminate()
            codes = [p.wait(timeout=10) for p in procs]
        check(all(c == 0 for c in codes[:2]), "zubrel-server exit codes %r" % codes)
        print("web behind haproxy: ok")


if __name__ == "__main__":
    main()
