#!/usr/bin/env python3
"""Writes the seed corpora of fuzz/corpus from real replies: a zubrel-server on a free
loopback port with a fresh database answers the game's calls, and its bodies become the
seeds of the reply readers; the upload lines and queries are the game's own.

    fuzz/seeds.py --server PATH     (rewrites fuzz/corpus/*/seed-*)
"""
import argparse
import datetime
import os
import shutil
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no caches beside the sources
sys.path.insert(0, os.path.join(here, "..", "tests", "e2e"))
from crash import call, upload_line  # noqa: E402
from online import Service  # noqa: E402

ROUTES = ["PlayerInsertV01", "PlayerFindV02", "PlayerAttributesReadV01", "PlayerSetEmail",
          "PlayerSetPassword", "MailForgotPassword", "GameInsertLineV02", "GameReadV03",
          "RankReadV03", "MessagesRead", "TournamentRead", "TournamentPlayerRead",
          "TournamentPlayerJoin", "TournamentGameStart", "TournamentGameSave", "StarsReadV01"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--server", required=True)
    args = ap.parse_args()
    corpus = os.path.join(here, "corpus")
    work = tempfile.mkdtemp(prefix="zubrel-seeds-")
    seeds = {}

    def add(target, name, body):
        seeds.setdefault(target, {})[name] = body

    queries = []

    def ask(route, query, method="POST"):
        queries.append(chr(64 + ROUTES.index(route)) + query)
        return call(f"{service.url}{route}.php?{query}", method=method)

    try:
        service = Service(args.server, work)
        now = datetime.datetime.utcnow().replace(microsecond=0)
        created = now.strftime("%Y-%m-%d_%H:%M:%S")
        reg = ask("PlayerInsertV01", f"name=Ana&pass=pw1&created={created}", "GET")
        add("register", "ok", reg)
        add("register", "taken", ask("PlayerInsertV01", f"name=Ana&pass=x&created={created}", "GET"))
        zpn = int(reg.strip())
        ask("PlayerSetEmail", f"idPlayer={zpn}&pass=pw1&email=ana@example.org")
        add("login", "found", ask("PlayerFindV02", "name=Ana&pass=pw1"))
        add("login", "refused", ask("PlayerFindV02", "name=Ana&pass=wrong"))
        for k in range(3):
            line = upload_line(zpn, k + 1, now - datetime.timedelta(minutes=10 + k), now)
            add("upload_line", f"game{k}", line)
            add("upload", f"ok{k}", ask("GameInsertLineV02", f"L00={line}&pass=pw1"))
        add("upload", "refused", ask("GameInsertLineV02", "L00=0002&pass=pw1"))
        add("attributes", "one", ask("PlayerAttributesReadV01", f"idPlayer={zpn}&pass=pw1"))
        for rp in (0, 1):
            add("results", f"rp{rp}", ask(
                "GameReadV03", f"GameType=1&idPlayer=0&RP={rp}&Year={now.year}&Month={now.month}"
                "&idTournament=0"))
        add("progress", "player", ask(
            "GameReadV03", f"GameType=1&idPlayer={zpn}&RP=1&Year={now.year}&Month={now.month}"
            "&idTournament=0"))
        add("rank", "list", ask("RankReadV03", f"GameType=1&Year={now.year}&Month={now.month}"))
        add("news", "none", ask("MessagesRead", ""))
        day = datetime.timedelta(days=1)
        stamp = lambda t: t.strftime("%Y-%m-%dT%H:%M")  # noqa: E731
        import subprocess
        subprocess.run([args.server, "admin", "--db", os.path.join(work, "z.db"), "tournament",
                        "add", "--name", "Spring Cup", "--type", "1", "--active-from",
                        stamp(now - 2 * day), "--active-to", stamp(now + 9 * day), "--begin",
                        stamp(now - day), "--end", stamp(now + 7 * day), "--games", "3",
                        "--value", "10"], check=True, stdout=subprocess.DEVNULL)
        add("stars", "list", ask("StarsReadV01", f"GameType=1&Year={now.year}"))
        add("tournaments", "list", ask("TournamentRead", ""))
        add("tournaments", "entries", ask("TournamentPlayerRead", f"idPlayer={zpn}"))
        add("tournament_game", "join", "\x01" + ask(
            "TournamentPlayerJoin", f"idTournament=1&idPlayer={zpn}&Status=1&GamesLeft=3&pass=pw1"))
        add("tournament_game", "start", "\x00" + ask(
            "TournamentGameStart", f"idTournament=1&idPlayer={zpn}&pass=pw1"))
        ask("PlayerSetPassword", f"idPlayer={zpn}&pass=pw1&passNew=pw2")
        ask("MailForgotPassword", "name=Ana&email=ana@example.org&lang=0")
        service.stop()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    add("endpoints", "session", "\n".join(queries))
    for i, q in enumerate(queries):
        add("endpoints", f"q{i:02d}", q)
    for target, files in seeds.items():
        folder = os.path.join(corpus, target)
        os.makedirs(folder, exist_ok=True)
        for name, body in files.items():
            with open(os.path.join(folder, f"seed-{name}"), "w") as f:
                f.write(body)
    print("wrote", sum(len(f) for f in seeds.values()), "seeds")


if __name__ == "__main__":
    main()
