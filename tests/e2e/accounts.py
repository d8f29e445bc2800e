#!/usr/bin/env python3
"""Account maintenance end to end: the headless game against a real zubrel-server.

    accounts.py --zubrel PATH --server PATH CASE    (CASE: change_email_password | forgot_password)
"""
import os
import sys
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


if __name__ == "__main__":
    run_case(globals())
