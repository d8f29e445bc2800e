#!/usr/bin/env python3
"""Account maintenance end to end: the headless game against a real zubrel-server.

    accounts.py --zubrel PATH --server PATH CASE
        (CASE: change_email_password | forgot_password | stranger_guesses)
"""
import http.client
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from online import Game, expect, run_case, register  # noqa: E402


def wait_message(game, text, seconds=20):
    deadline = time.time() + seconds
    while game.message() != text:
        if time.time() > deadline:
            raise SystemExit(f"FAILED: no notice {text!r}, last {game.message()!r}")
        game.send("wait 1")
        time.sleep(0.02)
    print("ok: notice", repr(text))
    game.close_notice()


def open_player_screen(game):
    game.send("tap WellcomeButtonGamePlay", "wait 2")
    # The game screen's attributes read sets the level values; its reply is heard there
    # only, so the player screen opens once it is in.
    game.wait_for("PlayerDiffNext", lambda v: int(v) > 0)
    game.send("tap ToolbarPlayerName", "wait 2")
    expect(game.value("room") == "room_Player", "the toolbar's player block opens the player screen")


def change_email(game, email):
    game.send("tap PlayerEmailEdit", f'answer "{email}"')
    wait_message(game, "E-mail change succesful")
    expect(game.value("PlayerEmail") == email, "the new address is taken over")


def case_change_email_password(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url)
    zpn = register(game, "Eva Ćuk", "staro geslo")
    open_player_screen(game)
    change_email(game, "eva@example.org")
    game.send("tap PlayerPasswordEdit", 'answer "novo&geslo"')
    wait_message(game, "Password change succesful")
    expect(game.value("PlayerPassword") == "*" * 10, "the new password is kept")
    game.send("wait 1", f"screenshot {work}/player-screen.png", "tap PlayerXPInfo", "wait 2",
              f"screenshot {work}/xp-rules.png")
    game.quit()
    # On a fresh device the old password no longer logs in; the new one does.
    game = Game(zubrel, os.path.join(work, "other"), service.url, seed=2)
    game.send("wait 12", "tap WellcomeButtonPlayerLogin", 'answer "Eva Ćuk" "staro geslo"')
    wait_message(game, "Login not successful#Wrong username or password")
    game.send("tap WellcomeButtonPlayerLogin", 'answer "Eva Ćuk" "novo&geslo"')
    wait_message(game, "Login successful  Eva Ćuk")
    state = game.dump("PlayerZPN", "PlayerEmail")
    expect(state["PlayerZPN"] == str(zpn), "the same player number")
    expect(state["PlayerEmail"] == "eva@example.org", "the login brings the changed address")
    game.quit()


def case_forgot_password(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url)
    register(game, "Fran", "pw")
    open_player_screen(game)
    change_email(game, "fran@example.org")
    game.quit()
    outbox = os.path.join(work, "outbox")
    game = Game(zubrel, data, service.url, seed=2)
    game.send("wait 12", "tap WellcomeButtonForgotPassword", 'answer "Fran"',
              'answer "nobody@example.org"')
    wait_message(game, "Player name and E-mail do not match")
    expect(not os.path.isdir(outbox) or not os.listdir(outbox), "nothing is mailed on a mismatch")
    game.send("tap WellcomeButtonForgotPassword", 'answer "Fran "', 'answer "Fran@Example.org"')
    wait_message(game, "Password sent to Fran@Example.org")
    mails = os.listdir(outbox)
    expect(len(mails) == 1, "one mail in the service's outbox")
    text = open(os.path.join(outbox, mails[0]), encoding="utf-8", errors="replace").read()
    expect("fran@example.org" in text.lower(), "addressed to the account's e-mail")
    game.quit()


def case_stranger_guesses(zubrel, service, work):
    """Strangers who keep sending wrong passwords, from the game's own address and from fifty
    others, do not lock out the game that proved itself before: it keeps a device token in
    the keyring. (The service's blocks last seconds on its real clock, so the strangers keep
    guessing until the game is in.)"""
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url)
    register(game, "Gia", "pw")
    # The game screen's attributes read proves the device with its token.
    open_player_screen(game)
    game.quit()

    stop = threading.Event()
    guesses = [0]

    def guess(sources):
        n = 0
        while not stop.is_set():
            n += 1
            source = sources[n % len(sources)]
            c = http.client.HTTPConnection("127.0.0.1", service.port, timeout=10,
                                           source_address=(source, 0))
            try:
                c.request("POST", f"/PlayerFindV02.php?name=Gia&pass=guess{source}x{n}",
                          headers={"Content-Length": "0"})
                expect(c.getresponse().read().decode() == " -1", "a stranger's guess is refused")
                guesses[0] += 1
            except OSError:
                pass
            finally:
                c.close()

    far = [f"127.0.0.{host}" for host in range(10, 60)]
    strangers = [threading.Thread(target=guess, args=(s,))
                 for s in (["127.0.0.1"], ["127.0.0.1"], far, far)]
    for t in strangers:
        t.start()
    try:
        while guesses[0] < 200:
            time.sleep(0.05)
        # The next run finds its token in the keyring and gets in.
        game = Game(zubrel, data, service.url, seed=2)
        game.send("wait 12", "tap WellcomeButtonPlayerLogin", 'answer "Gia" "pw"')
        wait_message(game, "Login successful  Gia")
        game.quit()
    finally:
        stop.set()
        for t in strangers:
            t.join()
    print("ok: strangers sent", guesses[0], "wrong passwords meanwhile")


if __name__ == "__main__":
    run_case(globals())
