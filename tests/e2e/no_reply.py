#!/usr/bin/env python3
"""A request the player asked for that gets no reply says so; what the game sends of itself
stays silent. The headless game against a closed loopback port, and against a real
zubrel-server over HTTPS with a certificate the game does not trust.

    no_reply.py --zubrel PATH --server PATH CASE    (CASE: closed_port | untrusted_certificate)
"""
import os
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from online import Game, Service, expect, run_case  # noqa: E402

UNREACHABLE = {
    "EN": "The service could not be reached#Check the connection and try again",
    "SL": "Strežnika ni bilo mogoče doseči#Preveri povezavo in poskusi znova",
}
IDENTITY = {
    "EN": "The service could not be reached:#its identity could not be checked.#"
          "Check the date and the network#and try again",
    "SL": "Strežnika ni bilo mogoče doseči:#njegove istovetnosti ni bilo#"
          "mogoče preveriti. Preveri datum#in omrežje ter poskusi znova",
}


def notice(game, seconds=30):
    """The notice that the open message box shows, once one opens."""
    deadline = time.time() + seconds
    while True:
        kind, _, rest = game.value("dialog").partition("|")
        if kind == "message":
            return rest.rpartition("|")[0]
        if kind != "none":
            raise SystemExit(f"FAILED: a {kind} is open instead of a notice")
        if time.time() > deadline:
            raise SystemExit("FAILED: no notice came")
        game.send("wait 1")
        time.sleep(0.02)


def to_slovenian(game):
    game.send("tap WellcomeButtonSettings", "wait 2", "tap SettingsRBLanguageSL",
              "tap ToolbarSettingsCancel", "wait 2")
    expect(game.value("SettingsLanguage") == "SL", "the game speaks Slovenian")


def case_closed_port(zubrel, service, work):
    # Bound and never listening: every connection to it is refused, and no other program
    # can take the port meanwhile.
    closed = socket.socket()
    closed.bind(("127.0.0.1", 0))
    url = f"http://127.0.0.1:{closed.getsockname()[1]}/"
    game = Game(zubrel, os.path.join(work, "data"), url)
    game.send("wait 12")
    expect(game.value("room") == "room_Wellcome", "the welcome screen")

    game.send("tap WellcomeButtonPlayerRegister", 'answer "Ana" "geslo"')
    expect(notice(game) == UNREACHABLE["EN"], "Register says the service could not be reached")
    game.send(f"screenshot {work}/no-reply-register.png", "ok")
    game.send("tap WellcomeButtonForgotPassword", 'answer "Ana"', 'answer "ana@example.org"')
    expect(notice(game) == UNREACHABLE["EN"], "and so does the forgotten password")
    game.send("ok")
    to_slovenian(game)
    game.send("tap WellcomeButtonPlayerLogin", 'answer "Ana" "geslo"')
    expect(notice(game) == UNREACHABLE["SL"], "Login says it in Slovenian")
    game.send("ok")
    expect(game.value("PlayerZPN") == "-1", "nobody was registered or logged in")

    # The game screen's refresh (attributes, tournaments, news) is the game's own: it
    # fails in silence.
    game.send("tap WellcomeButtonGamePlay", "wait 2")
    expect(game.value("room") == "room_Game", "the game screen opens")
    game.wait_for("DBMessagesRead", lambda v: v != "-1")
    for _ in range(60):
        game.send("wait 1")
        time.sleep(0.02)
    expect(game.value("dialog") == "none", "its failed refresh shows nothing")
    game.quit()
    closed.close()


def make_certificate(folder, name):
    cert, key = os.path.join(folder, name + "-cert.pem"), os.path.join(folder, name + "-key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    return cert, key


def case_untrusted_certificate(zubrel, service, work):
    folder = os.path.join(work, "tls")
    os.makedirs(folder)
    served = make_certificate(folder, "service")
    other, _ = make_certificate(folder, "other")
    tls = Service(service.proc.args[0], folder, tls=served)
    try:
        expect(tls.url.startswith("https://"), "the service speaks HTTPS")
        # The game trusts another authority only, so the service's certificate is refused.
        game = Game(zubrel, os.path.join(work, "data"), tls.url, extra=("--ca-file", other))
        game.send("wait 12", "tap WellcomeButtonPlayerRegister", 'answer "Ana" "geslo"')
        expect(notice(game) == IDENTITY["EN"], "Register says the identity could not be checked")
        game.send(f"screenshot {work}/no-reply-identity.png", "ok")
        to_slovenian(game)
        game.send("tap WellcomeButtonPlayerLogin", 'answer "Ana" "geslo"')
        expect(notice(game) == IDENTITY["SL"], "Login says it in Slovenian")
        game.send("ok")
        game.quit()
        expect("PlayerInsertV01.php" not in open(tls.log).read(), "no request reached the service")

        # The same service with its certificate trusted registers the player.
        game = Game(zubrel, os.path.join(work, "trusting"), tls.url, extra=("--ca-file", served[0]))
        game.send("wait 12", "tap WellcomeButtonPlayerRegister", 'answer "Ana" "geslo"')
        expect(notice(game) == "Registration successful  Ana#Your ZPN is  1",
               "with its certificate trusted the same service registers")
        game.send("ok")
        game.quit()
    finally:
        tls.stop()


if __name__ == "__main__":
    run_case(globals())
