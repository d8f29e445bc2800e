#!/usr/bin/env python3
"""The real zubrel-server with HTTPS against real clients: `openssl s_client` handshakes
with each refused protocol and suite and with accepted ones, a renegotiation, and a normal
client's latency while 64 clients do nothing but handshakes (`openssl s_time`).

    tls.py --server PATH CASE
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from connections import check  # noqa: E402


class TlsServer:
    def __init__(self, binary, folder, key=None):
        self.cert = os.path.join(folder, "cert.pem")
        if key is None:
            key = os.path.join(folder, "key.pem")
            subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days",
                            "1", "-subj", "/CN=127.0.0.1", "-addext",
                            "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", self.cert],
                           check=True, capture_output=True)
        else:
            subprocess.run(["openssl", "req", "-x509", "-key", key, "-days", "1", "-subj",
                            "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-out",
                            self.cert], check=True, capture_output=True)
        self.log = os.path.join(folder, "server.log")
        self.proc = subprocess.Popen(
            [binary, "--listen", "127.0.0.1:0", "--db", os.path.join(folder, "z.db"),
             "--outbox", os.path.join(folder, "outbox"), "--tls-cert", self.cert,
             "--tls-key", key], stdout=subprocess.DEVNULL, stderr=open(self.log, "w"))
        deadline = time.time() + 20
        while time.time() < deadline:
            found = re.search(r"listening on https://127\.0\.0\.1:(\d+)/", open(self.log).read())
            if found:
                self.port = int(found.group(1))
                return
            check(self.proc.poll() is None, "zubrel-server ended: " + open(self.log).read())
            time.sleep(0.02)
        raise SystemExit("zubrel-server did not start")

    def stop(self):
        self.proc.terminate()
        code = self.proc.wait(timeout=10)
        check(code == 0, f"zubrel-server exited with {code}")


def s_client(server, *args, send=b"", pause=0.0):
    """What `openssl s_client` printed, having sent `send` after the handshake (a line "R"
    asks it to renegotiate)."""
    proc = subprocess.Popen(["openssl", "s_client", "-connect", f"127.0.0.1:{server.port}",
                             "-CAfile", server.cert, *args], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        time.sleep(pause)
        for part in send.split(b"|"):
            proc.stdin.write(part)
            proc.stdin.flush()
            time.sleep(pause)
    except BrokenPipeError:
        pass
    try:
        out, _ = proc.communicate(timeout=15)
    except subprocess.TimeoutExpired:
        proc.kill()
        out, _ = proc.communicate()
    return out.decode(errors="replace")


def negotiated(output):
    found = re.search(r"New, (\S+), Cipher is (\S+)", output)
    return (found.group(1), found.group(2)) if found and found.group(2) != "(NONE)" else None


def case_protocols(server):
    """TLS 1.0 and 1.1, CBC suites and static RSA are refused; forward-secret AEAD suites of
    TLS 1.2 and 1.3 are accepted, in the server's order."""
    weak = "DEFAULT@SECLEVEL=0"  # lets this client offer what it refuses itself by default
    refused = [
        ("-tls1", "-cipher", weak), ("-tls1_1", "-cipher", weak),
        ("-tls1_2", "-cipher", "AES128-SHA:" + "@SECLEVEL=0"),         # static RSA, CBC
        ("-tls1_2", "-cipher", "AES128-GCM-SHA256"),                   # static RSA, AEAD
        ("-tls1_2", "-cipher", "AES256-SHA256"),                       # static RSA, CBC
        ("-tls1_2", "-cipher", "ECDHE-RSA-AES128-SHA"),                # forward secret, CBC
        ("-tls1_2", "-cipher", "ECDHE-RSA-AES256-SHA384"),
    ]
    for args in refused:
        check(negotiated(s_client(server, *args)) is None, f"{' '.join(args)} was accepted")
    accepted = [
        (("-tls1_2", "-cipher", "ECDHE-RSA-AES256-GCM-SHA384"),
         ("TLSv1.2", "ECDHE-RSA-AES256-GCM-SHA384")),
        (("-tls1_2", "-cipher", "ECDHE-RSA-CHACHA20-POLY1305"),
         ("TLSv1.2", "ECDHE-RSA-CHACHA20-POLY1305")),
        # The server's order, not the client's.
        (("-tls1_2", "-cipher",
          "ECDHE-RSA-CHACHA20-POLY1305:ECDHE-RSA-AES256-GCM-SHA384:ECDHE-RSA-AES128-GCM-SHA256"),
         ("TLSv1.2", "ECDHE-RSA-AES128-GCM-SHA256")),
        (("-tls1_3", "-ciphersuites", "TLS_CHACHA20_POLY1305_SHA256:TLS_AES_128_GCM_SHA256"),
         ("TLSv1.3", "TLS_AES_128_GCM_SHA256")),
        ((), ("TLSv1.3", "TLS_AES_128_GCM_SHA256")),
    ]
    for args, expected in accepted:
        got = negotiated(s_client(server, *args))
        check(got == expected, f"{' '.join(args) or 'defaults'}: {got}, not {expected}")


def case_renegotiation(server):
    """A client's renegotiation is refused; the same request without it is served."""
    request = b"GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
    plain = s_client(server, "-tls1_2", send=request, pause=0.5)
    check("HTTP/1.1 200 OK" in plain, "a request without renegotiation: " + plain[-500:])
    renegotiated = s_client(server, "-tls1_2", send=b"R\n|" + request, pause=0.5)
    check("RENEGOTIATING" in renegotiated, "the client did not renegotiate: " + renegotiated[-500:])
    after = renegotiated.split("RENEGOTIATING", 1)[1]
    check("HTTP/1.1 200" not in after and "no renegotiation" in after,
          "the renegotiation went through: " + after[-500:])


def wrk_p99(server, seconds, beside=None):
    """The p99 in ms of one kept-alive client asking /health; beside() is called once its
    connection is made, and returns what to wait for at the end."""
    proc = subprocess.Popen(["wrk", "-t1", "-c1", f"-d{seconds}s", "--latency",
                             f"https://127.0.0.1:{server.port}/health"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    after = None
    if beside:
        time.sleep(0.5)  # connected: its own handshake is not what is measured
        after = beside()
    out, _ = proc.communicate(timeout=seconds + 30)
    if after:
        after()
    found = re.search(r"99%\s+([\d.]+)(us|ms|s)\b", out)
    check(found is not None, "wrk: " + out)
    value = float(found.group(1))
    return value * {"us": 0.001, "ms": 1.0, "s": 1000.0}[found.group(2)]


def handshake_seconds(server, count=5):
    """The shortest of a few handshakes of a client alone."""
    best = float("inf")
    for _ in range(count):
        start = time.monotonic()
        out = s_client(server, "-tls1_3")
        best = min(best, time.monotonic() - start)
        check(negotiated(out) is not None, "a handshake failed: " + out[-300:])
    return best


def case_handshake_load(server):
    """64 clients doing handshake after handshake hold a normal client's requests up by far
    less than one handshake: handshakes run on threads of their own, never on the loops. The
    key is RSA-8192, so that a handshake's signature costs the service some 20 ms and little
    else matters (its clients' work is small beside it)."""
    alone = wrk_p99(server, 2)
    handshake = handshake_seconds(server) * 1000
    load = []

    def start():
        load.extend(subprocess.Popen(["openssl", "s_time", "-connect",
                                      f"127.0.0.1:{server.port}", "-new", "-time", "5"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
                    for _ in range(64))

    beside = wrk_p99(server, 5, beside=start)
    handshakes = 0
    for proc in load:
        out, _ = proc.communicate(timeout=60)
        found = re.search(r"(\d+) connections in (\d+) real seconds", out)
        if found:
            handshakes += int(found.group(1)) / max(int(found.group(2)), 1)
    print(f"a normal client's p99: {alone:.2f} ms alone, {beside:.2f} ms beside 64 handshake "
          f"loops ({handshakes:.0f} handshakes/s; one handshake alone {handshake:.1f} ms)")
    check(handshakes > 0, "no handshake was made")
    # One loop doing every handshake held a request for many signatures (0.5 to 0.9 s).
    check(beside < handshake, f"p99 {beside:.1f} ms beside handshakes of {handshake:.1f} ms")


def case_testssl(server):
    """testssl.sh's view of protocols, the server's order, forward secrecy and
    renegotiation."""
    if not shutil.which("testssl"):
        print("testssl (Debian testssl.sh) is missing: skipped")
        raise SystemExit(77)
    out = subprocess.run(["testssl", "--quiet", "--color", "0", "--warnings", "batch", "-p", "-P",
                          "-R", "-f", f"127.0.0.1:{server.port}"], capture_output=True, text=True,
                         timeout=240).stdout
    for pattern in (r"SSLv3\s+not offered", r"TLS 1\s+not offered", r"TLS 1\.1\s+not offered",
                    r"TLS 1\.2\s+offered", r"TLS 1\.3\s+offered", r"Has server cipher order\?\s+yes",
                    r"(P)?FS is offered \(OK\)",
                    r"Secure Client-Initiated Renegotiation\s+not vulnerable"):
        check(re.search(pattern, out), f"testssl: no {pattern!r} in\n{out}")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--server", required=True)
    p.add_argument("case")
    args = p.parse_args()
    folder = tempfile.mkdtemp(prefix="zubrel-tls-")
    try:
        key = os.path.join(os.path.dirname(os.path.abspath(__file__)), "rsa8192-test-key.pem")
        server = TlsServer(args.server, folder, key if args.case == "handshake_load" else None)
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
