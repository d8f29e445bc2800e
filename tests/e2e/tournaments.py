#!/usr/bin/env python3
"""Tournaments end to end: the operator's tournament on a real zubrel-server, two players
of the headless game join it, play their games for it, and see the standings and the stars;
a tournament game cut short and continued after a switch of player; one tournament game
quit, started again and played on two devices.

    tournaments.py --zubrel PATH --server PATH CASE   (CASE: two_players_tournament |
        resumed_after_switch | started_twice)
"""
import datetime
import os
import re
import signal
import subprocess
import sys
import time
import urllib.parse
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from online import GAME_ROWS, Game, Service, expect, register, run_case  # noqa: E402

VALUE = 10
PASSWORD = "pw"


def admin(server, work, *words):
    out = subprocess.run([server, "admin", "--db", os.path.join(work, "z.db"), *words],
                         check=True, capture_output=True, text=True)
    return out.stdout.strip()


def minute(t):
    return t.strftime("%Y-%m-%dT%H:%M")


def level(service, zpn):
    """The player's level as the service holds it now, from its attributes read."""
    query = urllib.parse.urlencode({"idPlayer": zpn, "pass": PASSWORD})
    req = urllib.request.Request(f"{service.url}PlayerAttributesReadV01.php?{query}", data=b"",
                                 method="POST")
    body = urllib.request.urlopen(req, timeout=5).read().decode()
    line = body.split("<br>")[1]
    if int(line[0:10]) != zpn:
        raise SystemExit(f"the service read no attributes of player {zpn}: {body!r}")
    return int(line[22:32])


def play_from_welcome(game, service, zpn):
    """Into a new game from the welcome screen. The game screen alone takes the replies of
    its attributes read and tournament list: stay on it until both have been read."""
    want = level(service, zpn)
    game.send("tap WellcomeButtonGamePlay", "wait 2")
    game.wait_for("PlayerLevel", lambda v: int(v) == want)
    game.wait_for("DBTournamentRead", lambda v: v == "-1")
    expect(game.value("TournamentAI") == "0", "the game holds the operator's tournament as active")
    return want


def first(game, name):
    return game.value(name).split(",")[0]


def play_type1_here(game):
    """A type 1 game on the game screen, ending on the save-game screen."""
    for row in GAME_ROWS:
        game.send("tap ButtonRoll", "wait 50", f"tap Button_1_{row}", "wait 1")
    game.send("wait 4")
    expect(game.value("room") == "room_GameSave", "the game ends on the save-game screen")
    return int(game.value("Result"))


def tournament_game(game, work, shots=None, choice="DialogMessageNewForTournament"):
    """A new type 1 game offered for the tournament, started for it (by a tap on the card,
    or on the button beside "Just for fun") and played."""
    game.send("tap ToolbarGameNewN1", "wait 2")
    expect(game.value("DialogMessage") == "1", "a new game offers the tournament game")
    if shots:
        game.send("wait 12", f"screenshot {work}/{shots}")
    game.send(f"tap {choice}", "wait 1")
    game.wait_for("TournamentPlay", lambda v: v == "1")
    expect(int(game.value("TournamentGameID")) > 0, "the service gave a tournament game")
    expect(game.value("DialogMessage") == "-1", "and the dialog closed")
    # The service takes nothing that arrives in the second of the start as played since;
    # a person needs far longer than that for thirteen entries, the driver does not.
    time.sleep(1.1)
    return play_type1_here(game)


def save_and_link(game):
    game.send("tap GameSaveBSave", "wait 1")
    game.wait_for("SavedNumberRusults1", lambda v: v == "0")
    game.wait_for("TournamentPlay", lambda v: v == "0")
    expect(game.value("TournamentGameID") == "0", "the link ends the tournament game")


def open_tournament(game):
    game.send("tap ToolbarGameEventN", "wait 2")
    expect(game.value("room") == "room_Tournament", "the event button opens the tournament")
    game.wait_for("Waiting", lambda v: v == "0")


def join(game, work, shot=None):
    game.wait_for("TournamentAI", lambda v: v == "0")
    expect(game.value("TournamentsCount") == "1", "the game holds the operator's tournament")
    game.send("tap ToolbarMenu", "wait 12")
    if shot:
        game.send(f"screenshot {work}/{shot}")
    game.send("tap ToolbarBackgroundEventOne", "wait 2")
    expect(game.value("room") == "room_Tournament", "an events row opens the tournament")
    expect(game.value("MenuExt") == "0", "and the menu closes")
    game.wait_for("Waiting", lambda v: v == "0")
    game.send("wait 2", "tap ToolbarTournamentJoin")
    game.wait_for("TournamentPlayerStatus", lambda v: v == "1")
    expect(game.value("TournamentPlayerGamesLeft") == "2", "joining gives the two games")
    game.send("tap ToolbarTournamentCancel", "wait 2")


def standings(show):
    """(name, result) rows of `tournament show`."""
    rows = []
    for line in show.splitlines():
        cells = line.split("\t")
        if len(cells) >= 5 and cells[0].isdigit():
            rows.append((cells[2], int(cells[3]), cells[5] if len(cells) > 5 else None))
    return rows


def case_two_players_tournament(zubrel, service, work):
    server = service.proc.args[0]
    now = datetime.datetime.now(datetime.timezone.utc).replace(second=0, microsecond=0)
    tid = admin(server, work, "tournament", "add", "--name", "Winter cup", "--type", "1",
                "--active-from", minute(now - datetime.timedelta(hours=1)),
                "--active-to", minute(now + datetime.timedelta(days=1)),
                "--begin", minute(now - datetime.timedelta(minutes=1)),
                "--end", minute(now + datetime.timedelta(days=1)),
                "--games", "2", "--value", str(VALUE))

    # Ana joins, plays one game, leaves and joins again: the game she played stays spent.
    ana_data = os.path.join(work, "ana")
    ana = Game(zubrel, ana_data, service.url, seed=11)
    ana_zpn = register(ana, "Ana", PASSWORD)
    play_from_welcome(ana, service, ana_zpn)
    ana.send("wait 20", f"screenshot {work}/tournament-event-button-en.png")
    join(ana, work, "tournament-events-en.png")
    result_a1 = tournament_game(ana, work, "tournament-dialog-en.png")
    save_and_link(ana)
    open_tournament(ana)
    ana.send("wait 2")
    expect(ana.value("TournamentPlayerGamesLeft") == "1", "one game left")
    ana.send("tap ToolbarTournamentLeave")
    ana.wait_for("TournamentPlayerStatus", lambda v: v == "2")
    ana.send("wait 1", "tap ToolbarTournamentLeave")
    ana.wait_for("TournamentPlayerStatus", lambda v: v == "1")
    ana.send("tap ToolbarTournamentCancel", "wait 2", "tap ToolbarGameEventN", "wait 2")
    ana.wait_for("DBTournamentPlayerRead", lambda v: v == "-1")
    expect(ana.value("TournamentPlayerGamesLeft") == "1",
           "leaving and joining again gives no game back")
    ana.send("tap ToolbarTournamentCancel", "wait 2")
    result_a2 = tournament_game(ana, work)
    save_and_link(ana)
    ana.send("tap ToolbarGameNewN1", "wait 2")
    expect(ana.value("DialogMessage") == "-1", "with both games played, a new game is ordinary")
    ana.quit()

    # Bor plays his second tournament game while the service is away, and restarts.
    bor_data = os.path.join(work, "bor")
    bor = Game(zubrel, bor_data, service.url, seed=12)
    bor_zpn = register(bor, "Bor", PASSWORD)
    play_from_welcome(bor, service, bor_zpn)
    bor.send("tap ToolbarSettings", "wait 2", "tap SettingsRBLanguageSL",
             "tap ToolbarSettingsCancel", "wait 2")
    expect(bor.value("SettingsLanguage") == "SL", "Bor plays in Slovenian")
    join(bor, work)
    result_b1 = tournament_game(bor, work, "tournament-dialog-sl.png")
    save_and_link(bor)
    result_b2 = tournament_game(bor, work, choice="DialogMessageNewForTournamentButton")
    service.stop()
    bor.send("tap GameSaveBSave", "wait 60")
    expect(bor.value("SavedNumberRusults1") == "1", "without the service the game stays here")
    expect(bor.value("TournamentPlay") == "1", "and waits for its link")
    bor.quit()
    # Back at the same address: the game keeps passwords per service address.
    back = Service(server, work, port=service.port)
    try:
        bor = Game(zubrel, bor_data, back.url, seed=13)
        bor.wait_for("SavedNumberRusults1", lambda v: v == "0")
        bor.wait_for("TournamentPlay", lambda v: v == "0")
        print("ok: after the restart the start-up upload links the tournament game")
        bor.quit()

        rows = standings(admin(server, work, "tournament", "show", tid))
        expect(len(rows) == 2, "the service stands both players")
        best = {"Ana": max(result_a1, result_a2), "Bor": max(result_b1, result_b2)}
        expect(sorted((n, r) for n, r, _ in rows) == sorted(best.items()),
               "each with the best of both games, the offline one included")

        # The tournament screen's standings are the service's.
        ana = Game(zubrel, ana_data, back.url, seed=14)
        ana.send("wait 12")
        before_finish = play_from_welcome(ana, back, ana_zpn)
        open_tournament(ana)
        ana.wait_for("DBSavedNumberRusults1", lambda v: v == "2")
        names = ana.value("DBSavedName1").split(",")[:2]
        results = [int(v) for v in ana.value("DBSavedResult1").split(",")[:2]]
        expect(list(zip(names, results)) == [(n, r) for n, r, _ in rows],
               "the tournament screen lists the service's standings")
        mine = ana.dump("DBSavedMe", "DBSavedMePlace", "DBSavedMeResult")
        expect(mine["DBSavedMe"] == "1" and int(mine["DBSavedMeResult"]) == best["Ana"],
               "Your score is Ana's best game in the tournament")
        ana.send("wait 2", f"screenshot {work}/tournament-screen-en.png")

        admin(server, work, "tournament", "finish", tid)
        rows = standings(admin(server, work, "tournament", "show", tid))
        ana.send("tap ToolbarTournamentStars", "wait 2")
        expect(ana.value("room") == "room_Stars", "the stars open from the tournament")
        expect(ana.value("GameTypeForStars") == "4", "on type 4")
        ana.send("tap ToolbarStarsGameType1", "wait 1")
        ana.wait_for("DBStarsNumberRusults1", lambda v: v == "2")
        stars = ana.dump("DBStarsName1", "DBStarsResult1", "DBStarsNTPlace1",
                         "DBStarsPlayerLevel1", "PlayerLevel")
        names = stars["DBStarsName1"].split(",")
        expect(names == [n for n, _, _ in rows], "the stars table in the order of the places")
        want = [f"{float(s):.2f}" for _, _, s in rows]
        expect(stars["DBStarsResult1"].split(",") == want, "with the stars the service awarded")
        expect(want[0] == f"{VALUE:.2f}" and want[1] == f"{VALUE / 2:.2f}",
               "the winner the value, the second half of it")
        expect(stars["DBStarsNTPlace1"].split(",") == ["1", "2"], "and the last places")
        # The finish's event XP may raise the level past the one this run read before it.
        levels = stars["DBStarsPlayerLevel1"].split(",")
        expect(int(levels[names.index("Ana")]) == level(back, ana_zpn),
               "Ana's level in the stars table is the service's, after the finish")
        expect(int(stars["PlayerLevel"]) == before_finish, "and hers is the one this run read")
        ana.send("wait 2", f"screenshot {work}/stars-en.png", "tap ToolbarStarsCancel", "wait 2")
        expect(ana.value("room") == "room_Tournament", "back to the tournament screen")
        ana.quit()

        # The same screens in Slovenian.
        path = os.path.join(ana_data, "Zubrel.sav")
        text = open(path, encoding="utf-8").read()
        open(path, "w", encoding="utf-8").write(
            re.sub(r"SavedSettingsLanguage=[^\n]*", 'SavedSettingsLanguage="SL"', text))
        ana = Game(zubrel, ana_data, back.url, seed=15)
        ana.send("wait 12")
        play_from_welcome(ana, back, ana_zpn)
        expect(ana.value("SettingsLanguage") == "SL", "Ana plays in Slovenian now")
        ana.send("tap ToolbarMenu", "wait 12", f"screenshot {work}/tournament-events-sl.png",
                 "tap ToolbarGameTournament", "wait 2")
        ana.wait_for("DBSavedNumberRusults1", lambda v: v == "2")
        ana.send("wait 2", f"screenshot {work}/tournament-screen-sl.png",
                 "tap ToolbarTournamentStars", "wait 2", "tap ToolbarStarsGameType1")
        ana.wait_for("DBStarsNumberRusults1", lambda v: v == "2")
        state = ana.dump("DBStarsName1", "DBStarsPlayerLevel1", "PlayerLevel")
        levels = state["DBStarsPlayerLevel1"].split(",")
        expect(levels[state["DBStarsName1"].split(",").index("Ana")] == state["PlayerLevel"],
               "Ana's level in the stars table is her level, read again by this run")
        ana.send("wait 2", f"screenshot {work}/stars-sl.png")
        ana.quit()
    finally:
        back.stop()


def add_tournament(service, work, games=2):
    server = service.proc.args[0]
    now = datetime.datetime.now(datetime.timezone.utc).replace(second=0, microsecond=0)
    return admin(server, work, "tournament", "add", "--name", "Spring cup", "--type", "1",
                 "--active-from", minute(now - datetime.timedelta(hours=1)),
                 "--active-to", minute(now + datetime.timedelta(days=1)),
                 "--begin", minute(now - datetime.timedelta(minutes=1)),
                 "--end", minute(now + datetime.timedelta(days=1)),
                 "--games", str(games), "--value", str(VALUE))


def start_tournament_game(game):
    """A new type 1 game taken for the tournament; the service's id of the game."""
    game.send("tap ToolbarGameNewN1", "wait 2")
    expect(game.value("DialogMessage") == "1", "a new game offers the tournament game")
    game.send("tap DialogMessageNewForTournament", "wait 1")
    game.wait_for("TournamentPlay", lambda v: v == "1")
    game.wait_for("DBTournamentPlayerRead", lambda v: v == "-1")
    time.sleep(1.1)  # out of the second of the start, as in tournament_game
    return game.value("TournamentGameID")


def dialog(game):
    game.send("dump dialog")
    return game.proc.stdout.readline().rstrip("\n").partition("=")[2]


def case_resumed_after_switch(zubrel, service, work):
    """Ana's tournament game, cut short, is continued after Bor took the device: the question
    names Ana, and continuing switches back to her, so the game is hers and links."""
    tid = add_tournament(service, work)
    data = os.path.join(work, "device")
    game = Game(zubrel, data, service.url, seed=21)
    register(game, "Bor", PASSWORD)
    ana_zpn = register(game, "Ana", PASSWORD, first=False)
    play_from_welcome(game, service, ana_zpn)
    join(game, work)
    started = start_tournament_game(game)
    # the menu, shut on the way to the tournament, holds taps until it is out of sight
    game.wait_for("MenuExtY", lambda v: v == "-480")
    for row in GAME_ROWS[:3]:
        game.send("tap ButtonRoll", "wait 50", f"tap Button_1_{row}", "wait 1")
    expect(game.value("NumberEnters") == "3", "three entries of the tournament game made")
    game.proc.send_signal(signal.SIGKILL)
    game.proc.wait()

    # Bor takes the device and presses Play.
    game = Game(zubrel, data, service.url, seed=22)
    game.send("wait 12", "tap WellcomeButtonSettings", "wait 2", "tap SettingsOP1", "wait 1")
    expect(game.value("PlayerName") == "Bor", "Bor is the current player")
    game.send("tap ToolbarSettingsCancel", "wait 2", "tap WellcomeButtonGamePlay", "wait 2")
    expect(dialog(game) ==
           "question|Continue the game Ana left?#Answering Yes switches to Ana.#Answering No starts a new game.|",
           "the question names Ana")
    game.send(f"screenshot {work}/resume-other-player-en.png")
    # Escape decides nothing; the question comes again, here in Slovenian.
    game.send("key Escape", "wait 2")
    expect(game.value("room") == "room_Wellcome", "Escape goes back to the welcome screen")
    game.send("tap WellcomeButtonSettings", "wait 2", "tap SettingsRBLanguageSL",
              "tap ToolbarSettingsCancel", "wait 2", "tap WellcomeButtonGamePlay", "wait 2")
    asked = dialog(game)
    expect(asked == "question|Želiš nadaljevati igro igralca Ana?#Z odgovorom Da izbereš igralca Ana."
           "#Z odgovorom Ne začneš novo igro.|", "the question names Ana in Slovenian too: " + asked)
    game.send(f"screenshot {work}/resume-other-player-sl.png", "answer yes", "wait 1")
    state = game.dump("PlayerName", "PlayerZPN", "TournamentPlay", "TournamentGameID",
                      "NumberEnters")
    expect(state["PlayerName"] == "Ana" and state["PlayerZPN"] == str(ana_zpn),
           "continuing switches back to Ana")
    expect(state["TournamentPlay"] == "1" and state["TournamentGameID"] == started,
           "and the game goes on as her tournament game")
    expect(state["NumberEnters"] == "3", "with its three entries")
    for row in GAME_ROWS[3:]:
        game.send("tap ButtonRoll", "wait 50", f"tap Button_1_{row}", "wait 1")
    game.send("wait 4")
    expect(game.value("room") == "room_GameSave", "the game ends on the save-game screen")
    result = int(game.value("Result"))
    save_and_link(game)
    game.quit()
    rows = standings(admin(service.proc.args[0], work, "tournament", "show", tid))
    expect([(n, r) for n, r, _ in rows] == [("Ana", result)],
           "the service stands Ana with the game she began")


def case_started_twice(zubrel, service, work):
    """One tournament game, quit in the middle and started again, costs one game; played on
    a second device too, its second link is refused for good, which ends it there."""
    tid = add_tournament(service, work)
    a = Game(zubrel, os.path.join(work, "a"), service.url, seed=31)
    ana_zpn = register(a, "Ana", PASSWORD)
    play_from_welcome(a, service, ana_zpn)
    join(a, work)
    first = start_tournament_game(a)
    expect(a.value("TournamentPlayerGamesLeft") == "1", "the start took one of the two games")
    a.send("tap ButtonRoll", "wait 50", "tap Button_1_00", "wait 1",
           "tap ToolbarGameNewN1", "wait 1")
    expect(a.value("DialogMessage") == "2", "a new game asks whether to quit the tournament game")
    a.send("tap DialogMessage2ButtonQuit", "wait 2")
    expect(a.value("DialogMessage") == "1", "the new game offers the tournament again")
    a.send("tap DialogMessageNewForTournament", "wait 1")
    a.wait_for("TournamentPlay", lambda v: v == "1")
    a.wait_for("DBTournamentPlayerRead", lambda v: v == "-1")
    again = a.value("TournamentGameID")
    expect(again == first, "the service answers the game quit before")
    expect(a.value("TournamentPlayerGamesLeft") == "1",
           "which cost nothing: one game is still left, as the service says")

    # Ana logs in on a second device and starts the same, still open, tournament game.
    b = Game(zubrel, os.path.join(work, "b"), service.url, seed=32)
    b.send("wait 12", "tap WellcomeButtonPlayerLogin", f'answer "Ana" "{PASSWORD}"')
    b.wait_for("PlayerZPN", lambda v: v == str(ana_zpn))
    b.close_notice()
    play_from_welcome(b, service, ana_zpn)
    b.wait_for("TournamentPlayerGamesLeft", lambda v: v == "1")
    expect(start_tournament_game(b) == first, "the second device plays the same game")

    result_a = play_type1_here(a)
    save_and_link(a)
    a.quit()
    play_type1_here(b)
    b.send("tap GameSaveBSave", "wait 1")
    b.wait_for("SavedNumberRusults1", lambda v: v == "0")
    b.wait_for("TournamentPlay", lambda v: v == "0")
    # The game leaves the tournament game as it saves; the refusal comes with the reply.
    refused = "This game does not count for the tournament.#It stays among your results."
    deadline = time.time() + 20
    while b.message() != refused and time.time() < deadline:
        b.send("wait 5")
        time.sleep(0.05)
    expect(b.message() == refused, "the refused link says so: " + repr(b.message()))
    b.send("wait 2", f"screenshot {work}/tournament-link-refused-en.png", "ok")
    b.quit()
    expect(service.games(1, ana_zpn)[0] == 2, "both games are Ana's results at the service")
    rows = standings(admin(service.proc.args[0], work, "tournament", "show", tid))
    expect([(n, r) for n, r, _ in rows] == [("Ana", result_a)],
           "the tournament stands the game linked first")
    # Not stuck in a tournament game after a restart.
    b = Game(zubrel, os.path.join(work, "b"), service.url, seed=33)
    b.send("wait 12")
    expect(b.value("TournamentPlay") == "0", "a restart finds no tournament game")
    b.quit()


if __name__ == "__main__":
    run_case(globals())
