#!/usr/bin/env python3
"""The results screens end to end: the headless game against a real zubrel-server.

    results.py --zubrel PATH --server PATH CASE    (CASE: local_list | online_list)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from online import GAME_ROWS, Game, expect, run_case, register  # noqa: E402


def open_results(game):
    game.send("tap ToolbarMenu", "wait 12", "tap ToolbarGameBest", "wait 2")
    expect(game.value("room") == "room_Results", "the menu's Results entry opens the list")


def first(values):
    return values.split(",")[0]


def case_local_list(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url, offline=True, seed=6)
    game.send("wait 12")
    results = []
    game.play_type1()
    results.append(int(game.value("Result")))
    game.send("tap GameSaveBSave", "wait 2", "tap ToolbarGameNewN1", "wait 2")
    play_on(game)
    results.append(int(game.value("Result")))
    game.send("tap GameSaveBSave", "wait 2")
    open_results(game)
    state = game.dump("ResultOnline", "GameTypeForResult", "SavedNumberRusults1", "SavedResult1")
    expect(state["ResultOnline"] == "0", "offline, the local list is shown")
    expect(state["GameTypeForResult"] == "1", "of the type of the game just played")
    expect(state["SavedNumberRusults1"] == "2", "both games are listed")
    ranked = [int(v) for v in state["SavedResult1"].split(",")[:2]]
    expect(ranked == sorted(results, reverse=True), "best first")
    game.send(f"screenshot {work}/results-local.png", "tap ResultTableDetails 1", "wait 2")
    expect(game.value("room") == "room_ResultsDetails", "a row opens the game's table")
    expect(game.value("ResultDetailsShow") == "1", "the second row")
    game.send(f"screenshot {work}/results-details-type1.png", "tap ToolbarBestDetailsFirst",
              "wait 1")
    expect(game.value("ResultDetailsShow") == "0", "stepping to the first")
    game.send("tap ToolbarBestDetailsCancel", "wait 2")
    expect(game.value("room") == "room_Results", "and back to the list")
    game.send("tap ToolbarResultCancel", "wait 2")
    expect(game.dump("room", "GameStart") == {"room": "room_Game", "GameStart": "0"},
           "the way back keeps the running game")
    game.quit()


def play_on(game):
    """A further type-1 game, started from the game screen's toolbar."""
    for row in GAME_ROWS:
        game.send("tap ButtonRoll", "wait 50", f"tap Button_1_{row}", "wait 1")
    game.send("wait 4")
    expect(game.value("room") == "room_GameSave", "the second game ends on the save-game screen")


def case_online_list(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url, seed=7)
    zpn = register(game, "Živa", "pw")
    game.play_type1()
    result = game.value("Result")
    game.send("tap GameSaveBSave", "wait 1")
    game.wait_for("SavedNumberRusults1", lambda v: v == "0")
    open_results(game)
    game.wait_for("DBSavedNumberRusults1", lambda v: v == "1")
    state = game.dump("ResultOnline", "DBSavedName1", "DBSavedResult1", "DBSavedPlayerZPN1",
                      "DBSavedMe", "DBSavedMePlace", "DBSavedMeResult", "Waiting")
    expect(state["ResultOnline"] == "1", "online, the service's list is shown")
    expect(first(state["DBSavedName1"]) == "Živa", "with the player's name")
    expect(first(state["DBSavedResult1"]) == result, "and the game's result")
    expect(first(state["DBSavedPlayerZPN1"]) == str(zpn), "and number")
    expect((state["DBSavedMe"], state["DBSavedMePlace"], state["DBSavedMeResult"]) ==
           ("1", "1", result), "the player stands first")
    expect(state["Waiting"] == "0", "the waiting sign is off")
    game.send("wait 1", f"screenshot {work}/results-online.png")
    game.send("tap ResultTableDetails 0", "wait 2")
    expect(game.value("room") == "room_ResultsDetails", "the online row opens")
    game.send(f"screenshot {work}/results-details-online.png", "tap ToolbarBestDetailsCancel",
              "wait 2")
    # the month before holds nothing; all time holds the game again
    game.send("tap ToolbarResultMonthLeft")
    game.wait_for("Waiting", lambda v: v == "0")
    expect(game.value("DBSavedNumberRusults1") == "0", "nothing in the month before")
    game.send("tap ToolbarResultHall")
    game.wait_for("DBSavedNumberRusults1", lambda v: v == "1")
    game.send("tap ToolbarResultOne")
    game.wait_for("DBSavedNumberRusults1", lambda v: v == "1")
    expect(game.value("ResultIDPlayer") == str(zpn), "only the player's own games")
    game.send("tap ToolbarResultGameType4")
    game.wait_for("Waiting", lambda v: v == "0")
    expect(game.value("DBSavedNumberRusults4") == "0", "no game of type 4")
    game.quit()


if __name__ == "__main__":
    run_case(globals())
