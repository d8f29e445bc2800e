#!/usr/bin/env python3
"""End-to-end runs of the headless game against a real zubrel-server on a free loopback
port with a temporary database. The game reads its commands from stdin (--script -), so
the test can wait in real time for the service's replies.

    online.py --zubrel PATH --server PATH CASE     (CASE: register_play_save | offline_then_startup
                                                    | wrong_password | two_passes_store_once
                                                    | lost_password_without_keyring)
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

# A type-1 game: thirteen entries into the Optional column, sums skipped.
GAME_ROWS = ["00", "01", "02", "03", "04", "05", "07", "08", "10", "11", "12", "13", "14"]


class Service:
    """One zubrel-server on loopback. Without a port it takes a free one and says which in
    its start line; with tls=(certificate, key) it speaks HTTPS."""

    def __init__(self, binary, folder, port=None, tls=None):
        self.log = os.path.join(folder, "server.log")
        args = [binary, "--listen", f"127.0.0.1:{port or 0}", "--db", os.path.join(folder, "z.db"),
                "--outbox", os.path.join(folder, "outbox")]
        if tls:
            args += ["--tls-cert", tls[0], "--tls-key", tls[1]]
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=open(self.log, "w"))
        # No deadline of its own: a loaded machine may take long to start it, and the test's
        # timeout still ends a service that never comes up.
        while True:
            found = re.search(r"listening on (https?://127\.0\.0\.1:(\d+)/)", open(self.log).read())
            if found:
                self.url, self.port = found.group(1), int(found.group(2))
                return
            if self.proc.poll() is not None:
                raise SystemExit("zubrel-server did not start: " + open(self.log).read()[-2000:])
            time.sleep(0.05)

    def games(self, game_type, zpn):
        """Rows of the all-time list of one player, as the service holds them."""
        req = urllib.request.Request(
            f"{self.url}GameReadV03.php?GameType={game_type}&idPlayer={zpn}&RP=1&Year=0&Month=0"
            "&idTournament=0", data=b"", method="POST")
        body = urllib.request.urlopen(req, timeout=5).read().decode()
        lines = body.split("<br>")
        return int(lines[0]), lines[1:-1]

    def uploads(self):
        """Upload requests the service has answered, from its access log."""
        return open(self.log).read().count("GameInsertLineV02.php")

    def stop(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)


class Game:
    def __init__(self, binary, data, server_url, offline=False, seed=1, env=None, extra=()):
        args = [binary, "--headless", "--script", "-", "--data-dir", data,
                "--server", server_url, "--seed", str(seed), *extra]
        if offline:
            args.append("--offline")
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=sys.stderr, text=True, bufsize=1, env=env)

    def send(self, *commands):
        for c in commands:
            self.proc.stdin.write(c + "\n")
        self.proc.stdin.flush()

    def dump(self, *names):
        self.send("dump " + " ".join(names))
        out = {}
        while len(out) < len(names):
            line = self.proc.stdout.readline()
            if not line:
                raise SystemExit("the game ended while dumping " + " ".join(names))
            key, _, value = line.rstrip("\n").partition("=")
            out[key] = value
        return out

    def value(self, name):
        return self.dump(name)[name]

    def message(self):
        self.send("dump message")
        line = self.proc.stdout.readline().rstrip("\n")
        return line.partition("=")[2]

    def wait_for(self, name, check, seconds=20):
        """Runs frames until the field passes check; the replies come in real time."""
        deadline = time.time() + seconds
        while True:
            v = self.value(name)
            if check(v):
                return v
            if time.time() > deadline:
                raise SystemExit(f"{name} stayed {v!r}")
            self.send("wait 1")
            time.sleep(0.02)

    def close_notice(self):
        self.send("ok")

    def play_type1(self, from_welcome=True):
        if from_welcome:
            self.send("tap WellcomeButtonGamePlay", "wait 2")
        self.send("tap ToolbarGameNewN1", "wait 2")
        for row in GAME_ROWS:
            self.send("tap ButtonRoll", "wait 50", f"tap Button_1_{row}", "wait 1")
        self.send("wait 4")
        room = self.value("room")
        if room != "room_GameSave":
            raise SystemExit("the game did not end on the save-game screen: " + room)

    def quit(self):
        self.send("quit")
        self.proc.stdin.close()
        rc = self.proc.wait(timeout=30)
        if rc != 0:
            raise SystemExit(f"zubrel exited with {rc}")


def expect(cond, what):
    if not cond:
        raise SystemExit("FAILED: " + what)
    print("ok:", what)


def register(game, name, password, first=True):
    before = game.value("PlayerZPN")
    game.send("wait 12" if first else "wait 1", "tap WellcomeButtonPlayerRegister",
              f'answer "{name}" "{password}"')
    zpn = int(game.wait_for("PlayerZPN", lambda v: int(v) > 0 and v != before))
    expect(game.message() == f"Registration successful  {name}#Your ZPN is  {zpn}",
           "the registration notice names the player and the ZPN")
    game.close_notice()
    return zpn


def case_register_play_save(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url)
    zpn = register(game, "Ana Žagar", "pa ss&1")
    register(game, "Bor", "pw", first=False)
    game.play_type1()
    result = int(game.value("Result"))
    # Log back in on the save-game screen: the game then belongs to Ana, Bor moves to the rows.
    game.send("tap GameSaveButtonPlayerLogin", 'answer "Ana Žagar" "pa ss&1"')
    game.wait_for("PlayerZPN", lambda v: v == str(zpn))
    expect(game.message() == "Login successful  Ana Žagar", "the login notice")
    game.close_notice()
    game.send("wait 1", f"screenshot {work}/game-save-after-login.png", "tap GameSaveBSave",
              "wait 1")
    game.wait_for("SavedNumberRusults1", lambda v: v == "0")
    expect(int(game.value("PlayerXP")) >= 0, "the upload reply set the experience")
    game.quit()
    count, rows = service.games(1, zpn)
    expect(count == 1, "the service holds the game")
    expect(f"{result:04d}" in rows[0] or str(result) in rows[0], "with its result")


def case_offline_then_startup(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url)
    zpn = register(game, "Bor", "pw")
    game.quit()
    game = Game(zubrel, data, service.url, offline=True, seed=2)
    game.send("wait 12")
    game.play_type1()
    game.send("tap GameSaveBSave", "wait 30")
    expect(game.value("SavedNumberRusults1") == "1", "offline, the game is only stored")
    game.quit()
    expect(service.games(1, zpn)[0] == 0, "the service has nothing yet")
    game = Game(zubrel, data, service.url, seed=3)
    game.wait_for("SavedNumberRusults1", lambda v: v == "0")
    game.quit()
    expect(service.games(1, zpn)[0] == 1, "the start-up pass sent it")


def case_wrong_password(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url)
    zpn = register(game, "Cene", "right")
    game.send("tap WellcomeButtonPlayerLogin", "wait 1", f"screenshot {work}/login-prompt.png")
    before = open(os.path.join(data, "Zubrel.sav"), "rb").read()
    game.send('answer "Cene" "wrong"')
    deadline = time.time() + 20
    while game.message() != "Login not successful#Wrong username or password":
        if time.time() > deadline:
            raise SystemExit("FAILED: no refusal notice")
        game.send("wait 1")
        time.sleep(0.02)
    print("ok: the refusal notice is shown")
    state = game.dump("PlayerZPN", "PlayerName", "PlayersOtherID")
    expect(state["PlayerZPN"] == str(zpn) and state["PlayerName"] == "Cene",
           "the current player is unchanged")
    expect(state["PlayersOtherID"] == "0,0,0,0,0,0,0,0", "no other player was added")
    game.send(f"screenshot {work}/login-refused.png")
    game.quit()
    expect(open(os.path.join(data, "Zubrel.sav"), "rb").read() == before,
           "the settings file is unchanged")


def case_two_passes_store_once(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url)
    zpn = register(game, "Dana", "pw")
    game.quit()
    game = Game(zubrel, data, service.url, offline=True, seed=4)
    game.send("wait 12")
    game.play_type1()
    game.send("tap GameSaveBSave", "wait 30")
    game.quit()
    # The start-up pass (once the keyring has answered) and the key's pass both send the
    # game before any reply is read.
    game = Game(zubrel, data, service.url, seed=5)
    game.wait_for("DBGameInsertSync00", lambda v: v != "-1")
    game.send("key S")
    game.wait_for("SavedNumberRusults1", lambda v: v == "0")
    game.quit()
    expect(service.uploads() >= 2, "two passes sent the game")
    expect(service.games(1, zpn)[0] == 1, "the game is stored once")


def without_keyring():
    """The environment of a machine where no D-Bus session runs."""
    env = dict(os.environ)
    for name in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
        env.pop(name, None)
    return env


def case_lost_password_without_keyring(zubrel, service, work):
    data = os.path.join(work, "data")
    env = without_keyring()
    game = Game(zubrel, data, service.url, env=env)
    zpn = register(game, "Eli", "geslo 1")
    game.quit()
    game = Game(zubrel, data, service.url, offline=True, seed=2, env=env)
    game.send("wait 12")
    for first in (True, False):
        game.play_type1(from_welcome=first)
        game.send("tap GameSaveBSave", "wait 30")
    expect(game.value("SavedNumberRusults1") == "2", "offline, both games are only stored")
    game.quit()
    # Online again, the password is gone with the last run: one notice for both games,
    # then the login prompt with the name filled in.
    game = Game(zubrel, data, service.url, seed=3, env=env)
    game.send("wait 2")
    expect(game.value("dialog") ==
           "message|Password needed for Eli#Log in again to send the waiting games|",
           "one notice says the password is needed and what to do")
    game.send(f"screenshot {work}/lost-password-notice.png", "ok")
    expect(game.value("dialog") == "login|Log in to send your games|Eli",
           "next comes the login prompt with the name, not a second notice")
    game.send('type "geslo 1"', f"screenshot {work}/lost-password-login.png", "key Enter")
    game.wait_for("SavedNumberRusults1", lambda v: v == "0")
    expect(service.games(1, zpn)[0] == 2, "after the password both games reached the service")
    game.quit()


def run_case(cases):
    """Runs the case named on the command line, one of the case_ functions in cases."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--zubrel", required=True)
    ap.add_argument("--server", required=True)
    ap.add_argument("--keep", help="folder for screenshots, kept after the run")
    ap.add_argument("case")
    a = ap.parse_args()
    work = tempfile.mkdtemp(prefix="zubrel-e2e-")
    service = Service(a.server, work)
    try:
        cases["case_" + a.case](a.zubrel, service, work)
    finally:
        service.stop()
        if a.keep:
            os.makedirs(a.keep, exist_ok=True)
            for f in os.listdir(work):
                if f.endswith(".png"):
                    shutil.copy(os.path.join(work, f), a.keep)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    run_case(globals())
