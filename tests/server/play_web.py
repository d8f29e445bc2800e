#!/usr/bin/env python3
"""scripts/play --web as a person runs it, in a copy of the scripts whose heavy steps are
stand-ins: scripts/setup and cmake do nothing, scripts/web-build writes a page, and the
zubrel-server under test is the one in build/release. It must print an address that serves
the page beside the endpoints, and stop the service on Ctrl+C; without scripts/web-build it
must say so and fail.

    play_web.py --server PATH --scripts DIR
"""
import argparse
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.request


def check(condition, message):
    if not condition:
        raise SystemExit("FAILED: " + message)


def stub(path, text):
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + text)
    os.chmod(path, 0o755)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--scripts", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "scripts"))
        for name in ("play", "serve"):
            shutil.copy(os.path.join(args.scripts, name), os.path.join(root, "scripts", name))
        stub(os.path.join(root, "scripts", "setup"), "exit 0\n")
        tools = os.path.join(root, "tools")
        os.makedirs(tools)
        stub(os.path.join(tools, "cmake"), "exit 0\n")
        os.makedirs(os.path.join(root, "build", "release", "server"))
        os.symlink(os.path.abspath(args.server),
                   os.path.join(root, "build", "release", "server", "zubrel-server"))
        env = dict(os.environ, PATH=tools + ":" + os.environ["PATH"], HOME=os.path.join(root, "home"))
        env.pop("XDG_DATA_HOME", None)
        play = os.path.join(root, "scripts", "play")

        done = subprocess.run([play, "--web"], env=env, capture_output=True, text=True, timeout=60)
        check(done.returncode == 1 and "scripts/web-build" in done.stderr,
              "without scripts/web-build: %d %r" % (done.returncode, done.stderr))

        stub(os.path.join(root, "scripts", "web-build"),
             'mkdir -p "$1" && echo "<!doctype html><title>Zubrel</title>" >"$1/index.html"\n')
        port = free_port()
        env["ZUBREL_PORT"] = str(port)
        proc = subprocess.Popen([play, "--web"], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True, start_new_session=True)
        try:
            address = None
            deadline = time.time() + 60
            while time.time() < deadline and address is None:
                line = proc.stdout.readline()
                check(line, "scripts/play ended before it printed an address")
                if line.startswith("play: open "):
                    address = line.split()[2]
            check(address == "http://127.0.0.1:%d/" % port, "the address printed: %r" % address)
            page = urllib.request.urlopen(address, timeout=10).read()
            check(page == b"<!doctype html><title>Zubrel</title>\n", "the page: %r" % page)
            health = urllib.request.urlopen(address + "health", timeout=10).read()
            check(health == b"ok", "the service beside it: %r" % health)
            os.killpg(proc.pid, signal.SIGINT)
            proc.wait(timeout=20)
        finally:
            if proc.poll() is None:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
        with socket.socket() as s:
            check(s.connect_ex(("127.0.0.1", port)) != 0, "the service stopped with play")
        print("play --web: ok")


if __name__ == "__main__":
    main()
