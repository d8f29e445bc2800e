#!/usr/bin/env python3
"""The real zubrel-server with --web, over HTTPS, asked by curl as a browser would ask:
the page at /, the wasm gzip-encoded, a 304 on its ETag, and escapes from the folder
refused (curl --path-as-is sends "..", as a hostile client would).

    web_files.py --server PATH
"""
import argparse
import gzip
import os
import re
import subprocess
import sys
import tempfile
import time


def check(condition, message):
    if not condition:
        raise SystemExit("FAILED: " + message)


def curl(base, cacert, target, *extra):
    """(status, headers in lower case, body bytes) of one GET."""
    out = subprocess.run(
        ["curl", "-sS", "--path-as-is", "--cacert", cacert, "-D", "-", *extra, base + target],
        capture_output=True, check=True, timeout=30).stdout
    head, _, body = out.partition(b"\r\n\r\n")
    lines = head.decode().split("\r\n")
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    return int(lines[0].split()[1]), headers, body


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        web = os.path.join(folder, "web")
        os.makedirs(web)
        wasm = b"\0asm\1\0\0\0" + bytes(range(256)) * 64 + b"\0" * 30000
        with open(os.path.join(web, "zubrel.wasm"), "wb") as f:
            f.write(wasm)
        with open(os.path.join(web, "index.html"), "w") as f:
            f.write("<!doctype html><title>Zubrel</title>")
        with open(os.path.join(folder, "secret.txt"), "w") as f:
            f.write("secret beside the folder")
        cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", cert], check=True, capture_output=True)

        # A folder that is none stops the start with a message.
        done = subprocess.run([args.server, "--listen", "127.0.0.1:0", "--db",
                               os.path.join(folder, "z.db"), "--web",
                               os.path.join(folder, "missing")], capture_output=True, timeout=30)
        check(done.returncode != 0 and b"missing" in done.stderr,
              "a missing --web folder: %r" % done.stderr)

        log = os.path.join(folder, "server.log")
        proc = subprocess.Popen(
            [args.server, "--listen", "127.0.0.1:0", "--db", os.path.join(folder, "z.db"),
             "--outbox", os.path.join(folder, "outbox"), "--tls-cert", cert, "--tls-key", key,
             "--web", web], stdout=subprocess.DEVNULL, stderr=open(log, "w"))
        try:
            port = None
            deadline = time.time() + 20
            while time.time() < deadline and port is None:
                found = re.search(r"listening on https://127\.0\.0\.1:(\d+)/", open(log).read())
                port = found and found.group(1)
                check(proc.poll() is None, "zubrel-server ended: " + open(log).read())
                time.sleep(0.02)
            check(port, "zubrel-server did not start")
            base = "https://127.0.0.1:%s" % port

            status, headers, body = curl(base, cert, "/")
            check(status == 200 and body == b"<!doctype html><title>Zubrel</title>",
                  "the page at /: %d %r" % (status, body))
            check(headers.get("cache-control") == "no-cache", "the page is revalidated")

            status, headers, body = curl(base, cert, "/zubrel.wasm", "-H", "Accept-Encoding: gzip")
            check(status == 200, "wasm: %d" % status)
            check(headers.get("content-type") == "application/wasm", "wasm type: %r" % headers)
            check(headers.get("content-encoding") == "gzip", "wasm gzip-encoded: %r" % headers)
            check(int(headers["content-length"]) == len(body) < len(wasm) // 3,
                  "gzip saves: %d of %d" % (len(body), len(wasm)))
            check(gzip.decompress(body) == wasm, "the wasm decodes to itself")

            status, _, body = curl(base, cert, "/zubrel.wasm", "-H", "Accept-Encoding: gzip", "-H",
                                   "If-None-Match: " + headers["etag"])
            check(status == 304 and body == b"", "304 on the ETag: %d" % status)

            status, headers, body = curl(base, cert, "/zubrel.wasm")
            check(status == 200 and body == wasm and "content-encoding" not in headers,
                  "wasm as it is without Accept-Encoding")

            for target in ["/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt",
                           "/index.html%00"]:
                status, _, body = curl(base, cert, target)
                check(status in (400, 404) and b"secret" not in body,
                      "%s: %d %r" % (target, status, body))
            status, _, _ = curl(base, cert, "/health")
            check(status == 200, "the endpoints still answer")
        finally:
            proc.terminate()
            code = proc.wait(timeout=10)
        check(code == 0, "zubrel-server exited with %d: %s" % (code, open(log).read()))
        print("web files: ok")


if __name__ == "__main__":
    main()
