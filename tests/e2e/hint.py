#!/usr/bin/env python3
"""The hint through the headless game against a real zubrel-server: a game in which the
best play was shown stays on the device, across a restart and a game cut short, while a
game without hints of the same player reaches the service.

    hint.py --zubrel PATH --server PATH [--keep DIR] hint_game_stays_here | review_after_game

The look back at a game on the save-game screen is played here too.
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from online import GAME_ROWS, Game, expect, register, run_case  # noqa: E402


def case_hint_game_stays_here(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url)
    zpn = register(game, "Hana", "pw")
    game.send("tap WellcomeButtonGamePlay", "wait 2", "tap ToolbarGameNewN1", "wait 2")
    game.send("tap ButtonRoll", "wait 50")
    # The first hint of a game asks first; No shows nothing and marks nothing.
    game.send("key H", "wait 1", "answer no", "wait 2")
    expect(game.value("HintShown") == "0" and game.value("HintText") == "",
           "refusing the question shows no hint and leaves the game unmarked")
    game.send("key H", "wait 1", "answer yes")
    text = game.wait_for("HintText", lambda v: v and not v.startswith("Working"), seconds=60)
    expect(game.value("HintShown") == "1", "the game is marked once a hint was shown")
    expect("Expected total" in text and "next best" in text,
           "the hint names its expected total and the next best: " + text)
    game.send(f"screenshot {work}/hint-en.png")
    # Cut short here: the marking comes back with the game.
    game.send("tap Button_1_00", "wait 2")
    expect(game.value("NumberEnters") == "1", "the entry is made")
    game.proc.kill()
    game.proc.wait()
    game = Game(zubrel, data, service.url, seed=2)
    game.send("wait 12", "tap WellcomeButtonGamePlay", "wait 2")
    state = game.dump("dialog", "room", "message")
    expect("continue the game you left?" in state["dialog"].lower(),
           "the game cut short is offered: " + repr(state))
    game.send("answer yes", "wait 2")
    expect(game.value("NumberEnters") == "1", "the game cut short continues")
    expect(game.value("HintShown") == "1", "and is still marked")
    for row in GAME_ROWS[1:]:
        game.send("tap ButtonRoll", "wait 50", f"tap Button_1_{row}", "wait 1")
    game.send("wait 4")
    expect(game.value("room") == "room_GameSave", "the marked game ends on the save screen")
    game.send("tap GameSaveBSave", "wait 30", "key S", "wait 60")
    expect(game.value("SavedNumberRusults1") == "1", "the marked game stays in the local list")
    game.quit()
    sav = open(os.path.join(data, "Zubrel.sav"), encoding="utf-8").read()
    expect(re.search(r'^Hint="?1"?$', sav, re.M), "Zubrel.sav keeps the marking")
    # After a restart the start-up pass and the key S still send nothing of it.
    game = Game(zubrel, data, service.url, seed=3)
    game.send("wait 60", "key S", "wait 60")
    expect(game.value("SavedNumberRusults1") == "1", "after a restart it is still only here")
    # The same player's game without hints goes.
    game.send("tap WellcomeButtonGamePlay", "wait 2", "tap ToolbarGameNewN1", "wait 2")
    for row in GAME_ROWS:
        game.send("tap ButtonRoll", "wait 50", f"tap Button_1_{row}", "wait 1")
    game.send("wait 4", "tap GameSaveBSave", "wait 1")
    deadline = time.time() + 30
    while service.games(1, zpn)[0] == 0 and time.time() < deadline:
        game.send("wait 5")
        time.sleep(0.1)
    game.wait_for("SavedNumberRusults1", lambda v: v == "1")
    count, _ = service.games(1, zpn)
    game.quit()
    expect(count == 1, "the service holds the game without hints, and only that one")
    expect(service.uploads() == 1, "one upload in all")



def case_review_after_game(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url, offline=True)
    game.send("wait 12", "tap WellcomeButtonGamePlay", "wait 2", "tap ToolbarGameNewN1", "wait 2")
    # Each turn: roll, hold the first die, roll again and enter the next row down; an undo
    # on the way takes its entry out of the look back.
    for i, row in enumerate(GAME_ROWS):
        game.send("tap ButtonRoll", "wait 50", "tap ButtonDice_0", "tap ButtonRoll", "wait 50",
                  f"tap Button_1_{row}", "wait 1")
        if i == 0:
            game.send("tap ToolbarGameUndo", "wait 1", f"tap Button_1_{row}", "wait 1")
    game.send("wait 4")
    expect(game.value("room") == "room_GameSave", "the game ends on the save screen")
    result = game.value("Result")
    game.send("key R")
    text = game.wait_for("ReviewText", lambda v: v and "#" in v, seconds=60)
    lines = text.split("#")
    expect(len(lines) == 4, "three costly moves and the totals: " + text)
    for i, line in enumerate(lines[:3]):
        expect(line.startswith(f"{i + 1}. Dice ") and " after roll " in line and "; best: " in line
               and line.endswith(" points lost"), "a costly move says it all: " + line)
    lost = [float(line.rsplit(" - ", 1)[1].split(" ")[0]) for line in lines[:3]]
    expect(lost == sorted(lost, reverse=True) and lost[2] > 0, "the costliest first")
    expect(lines[3] == f"Your total {result}, best play expects 290.3",
           "the game's total against best play from the start: " + lines[3])
    game.send(f"screenshot {work}/review-en.png", "key R", "wait 1")
    expect(game.value("ReviewText") == "", "R closes the review")
    game.quit()


if __name__ == "__main__":
    run_case(globals())
