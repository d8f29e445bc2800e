"""The distributed service on one machine, for the load test and its benchmark: a PostgreSQL
cluster of its own (scripts/pgcluster) or a SQLite file, zubrel-server processes on loopback
ports, and HAProxy in front of them with HTTPS and a certificate made here by openssl.
Every process started here dies with the caller and is stopped by close()."""
import ctypes
import os
import re
import shutil
import signal
import socket
import sqlite3
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PGCLUSTER = os.path.join(ROOT, "scripts", "pgcluster")


class Skip(Exception):
    """A tool the set-up needs is missing on this machine."""


def die_with_parent():
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, seconds, proc=None, what="a process"):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if proc is not None and proc.poll() is not None:
            raise RuntimeError(f"{what} ended with {proc.returncode}")
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError(f"{what} did not listen on port {port}")


class Sqlite:
    """The SQLite store: one file the service processes share."""

    kind = "sqlite"

    def __init__(self, folder):
        self.path = os.path.join(folder, "zubrel.db")
        self.uri = self.path

    def rows(self, query):
        with sqlite3.connect(f"file:{self.path}?mode=ro", uri=True, timeout=30) as db:
            return db.execute(query).fetchall()

    def restart(self):
        pass  # nothing runs beside the service

    def close(self):
        pass


class Postgres:
    """A throwaway PostgreSQL cluster on a socket in folder (as root run by the postgres user)."""

    kind = "postgres"

    def __init__(self, folder):
        self.dir = os.path.join(folder, "pg")
        # As root the cluster runs as postgres, which must reach the folder through its parents.
        os.chmod(folder, 0o711)
        run = subprocess.run([PGCLUSTER, "start", self.dir], capture_output=True, text=True)
        if run.returncode == 3:
            raise Skip(run.stderr.strip())
        if run.returncode != 0:
            raise RuntimeError("pgcluster start: " + run.stderr)
        self.uri = run.stdout.strip()
        self.started = True

    def rows(self, query):
        out = subprocess.run(["psql", self.uri, "-XAt", "-F", "\t", "-v", "ON_ERROR_STOP=1", "-c", query],
                             capture_output=True, text=True, check=True).stdout
        return [tuple(int(v) if re.fullmatch(r"-?\d+", v) else v for v in line.split("\t"))
                for line in out.splitlines()]

    def restart(self):
        subprocess.run([PGCLUSTER, "restart", self.dir], check=True, capture_output=True)

    def close(self):
        if self.started:
            subprocess.run([PGCLUSTER, "stop", self.dir], capture_output=True)
            self.started = False


class Server:
    """One zubrel-server process on a fixed loopback port, so that it can come back there."""

    def __init__(self, binary, folder, index, db_uri, extra=()):
        self.binary = binary
        self.port = free_port()
        self.log = os.path.join(folder, f"server{index}.log")
        # Behind the balancer every client has its address: no per-address limits here, the
        # balancer keeps them.
        self.args = [binary, "--listen", f"127.0.0.1:{self.port}", "--db", db_uri,
                     "--outbox", os.path.join(folder, "outbox"), "--max-per-address", "0",
                     "--failures-per-address", "0", "--registrations-per-address", "0", *extra]
        self.proc = None
        self.start()

    def start(self):
        for _ in range(50):  # a port just freed by a killed process may take a moment
            self.proc = subprocess.Popen(self.args, stdout=subprocess.DEVNULL,
                                         stderr=open(self.log, "a"), preexec_fn=die_with_parent)
            try:
                wait_for_port(self.port, 30, self.proc, "zubrel-server")
                return
            except RuntimeError:
                if self.proc.poll() is None:
                    raise
                time.sleep(0.1)
        raise RuntimeError("zubrel-server did not start: " + open(self.log).read()[-2000:])

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()

    def stop(self):
        """Stops cleanly; returns the exit code (0, and no sanitizer report, when all is well)."""
        if self.proc is None or self.proc.poll() is not None:
            return 0 if self.proc is None else self.proc.returncode
        self.proc.terminate()
        try:
            return self.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return -9


def make_certificate(folder):
    """A self-signed certificate for 127.0.0.1; returns (certificate, certificate+key for HAProxy)."""
    cert, key, both = (os.path.join(folder, n) for n in ("cert.pem", "key.pem", "haproxy.pem"))
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    with open(both, "w") as out:
        out.write(open(cert).read() + open(key).read())
    os.chmod(both, 0o600)
    return cert, both


HAPROXY_CONFIG = """global
    maxconn 4096
defaults
    mode http
    timeout connect 2s
    timeout client 30s
    timeout server 30s
    timeout http-keep-alive 15s
    # A request that never reached a process goes to another one.
    retries 3
    option redispatch 1
frontend zubrel
    bind 127.0.0.1:{port} ssl crt {pem}
    default_backend zubrel
backend zubrel
    balance roundrobin
    option httpchk GET /health
    http-check expect string ok
{servers}
"""


class Balancer:
    """HAProxy with HTTPS on a free loopback port in front of the servers."""

    def __init__(self, folder, servers):
        haproxy = shutil.which("haproxy") or "/usr/sbin/haproxy"
        if not os.access(haproxy, os.X_OK):
            raise Skip("haproxy is missing (Debian package haproxy; scripts/setup installs it)")
        self.ca, pem = make_certificate(folder)
        self.port = free_port()
        lines = "\n".join(f"    server s{i} 127.0.0.1:{s.port} check inter 200ms fall 1 rise 1"
                          for i, s in enumerate(servers))
        config = os.path.join(folder, "haproxy.cfg")
        with open(config, "w") as f:
            f.write(HAPROXY_CONFIG.format(port=self.port, pem=pem, servers=lines))
        self.proc = subprocess.Popen([haproxy, "-db", "-f", config], stdout=subprocess.DEVNULL,
                                     stderr=open(os.path.join(folder, "haproxy.log"), "w"),
                                     preexec_fn=die_with_parent)
        wait_for_port(self.port, 20, self.proc, "haproxy")

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=10)


class Cluster:
    """The whole set-up in a temporary folder: store, processes, balancer."""

    def __init__(self, binary, store, processes, extra=()):
        self.folder = tempfile.mkdtemp(prefix="zubrel-cluster-")
        self.db = None
        self.servers = []
        self.balancer = None
        try:
            self.db = Postgres(self.folder) if store == "postgres" else Sqlite(self.folder)
            self.servers = [Server(binary, self.folder, i, self.db.uri, extra) for i in range(processes)]
            self.balancer = Balancer(self.folder, self.servers)
        except BaseException:
            self.close()
            raise
        self.base = f"https://127.0.0.1:{self.balancer.port}"

    def close(self):
        """Stops everything; returns the servers' exit codes."""
        codes = []
        if self.balancer:
            self.balancer.close()
        for s in self.servers:
            codes.append(s.stop())
        if self.db:
            self.db.close()
        shutil.rmtree(self.folder, ignore_errors=True)
        return codes
