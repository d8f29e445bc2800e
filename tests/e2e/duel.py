#!/usr/bin/env python3
"""A duel against the computer through the headless game, against a real zubrel-server:
the player and the computer take turns to the end, the computer's steps shown one by one
and skipped by a key or a tap, and nothing of the duel reaches the service, the local
lists or the running-game file.

    duel.py --zubrel PATH --server PATH [--keep DIR] whole_type1 | whole_type4_sl
"""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from online import GAME_ROWS, Game, expect, register, run_case  # noqa: E402

# The rows of a type 4 game in an order every column allows: Optional in any order, Down
# from the top, Up from the bottom, then the Mark column, each announced first.
DOWN = GAME_ROWS
UP = list(reversed(GAME_ROWS))


def choose(game, type_key, strength, shot=None):
    game.send("key D", "wait 1")
    expect(game.value("DuelChooser") == "1", "D opens the choice of a duel")
    game.send(f"key {type_key}", f"tap DuelChooseStrength {strength}", "wait 1")
    if shot:
        game.send(f"screenshot {shot}")
    game.send("tap DuelChooseStart", "wait 2")
    state = game.dump("DuelOn", "DuelTurn", "GameType", "DuelStrength", "NumberEnters")
    expect(state == {"DuelOn": "1", "DuelTurn": "0", "GameType": str(type_key),
                     "DuelStrength": str(strength), "NumberEnters": "0"},
           "the duel begins on a fresh table, the player first: " + repr(state))


def hand_over(game, entries):
    """After the player's entry: the computer's turn begins."""
    game.send("wait 45")
    state = game.dump("DuelTurn", "DuelPlayerEnters", "NumberEnters")
    expect(state["DuelTurn"] == "1" and state["DuelPlayerEnters"] == str(entries),
           f"entry {entries} hands the turn to the computer: {state}")


def skip(game, entries, how):
    game.send(how, "wait 1")
    # the first turns may wait for the engine's tables, which load beside the game
    game.wait_for("DuelTurn", lambda v: v == "0", seconds=60)
    state = game.dump("DuelTurn", "DuelComputerEnters")
    expect(state == {"DuelTurn": "0", "DuelComputerEnters": str(entries)},
           f"{how} finishes the computer's turn {entries} at once: {state}")


def watch_computer_turn(game, work, shot):
    """Frames of one whole computer turn, sampled every 6: its steps stay on the screen.
    The screen last seen before its entry, with the cell it chose ringed, is kept as shot."""
    samples = []
    entered = None
    while game.value("DuelTurn") == "1" and len(samples) < 200:
        game.send(f"screenshot {work}/turn-{len(samples) % 2}.png")
        s = game.dump("NumberRolls", "DiceRolling", "DiceTableRollEnable", "NumberEnters")
        if samples and entered is None and s["NumberEnters"] != samples[0]["NumberEnters"]:
            entered = len(samples)
            shutil.copy(f"{work}/turn-{(len(samples) - 1) % 2}.png", f"{work}/{shot}")
        samples.append(s)
        game.send("wait 6")
    expect(entered is not None, "the computer's entry was seen on its own board")
    frames = 6 * len(samples)
    rolls = sorted({int(s["NumberRolls"]) for s in samples})
    still = [s for s in samples if s["DiceRolling"] == "0" and s["NumberRolls"] != "0"]
    expect(frames >= 120 and frames < 1200, f"the computer's turn plays at a pace: {frames} frames")
    expect(len(still) * 6 >= 36, "each settled roll stays on the screen before the next step")
    expect(rolls[0] == 0 and rolls[-1] >= 1, f"the turn begins with a roll: {rolls}")


def case_whole_type1(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url)
    zpn = register(game, "Duma", "pw")
    # An ordinary game of the same player reaches the service.
    game.play_type1()
    game.send("tap GameSaveBSave", "wait 2")
    deadline = time.time() + 30
    while service.uploads() == 0 and time.time() < deadline:
        game.send("wait 5")
        time.sleep(0.1)
    game.wait_for("SavedNumberRusults1", lambda v: v == "0")
    expect(service.games(1, zpn)[0] == 1, "the ordinary game is on the service")
    for _ in range(5):
        if game.value("dialog") == "none":
            break
        game.send("ok", "wait 2")
    expect(game.value("room") == "room_Game", "back on the game screen")
    # A game under way is kept in Zubrel.run; a duel replaces it and keeps nothing.
    game.send("tap ToolbarGameNewN1", "wait 2", "tap ButtonRoll", "wait 50", "tap Button_1_00",
              "wait 2")
    expect(game.value("NumberEnters") == "1" and os.path.exists(os.path.join(data, "Zubrel.run")),
           "the ordinary game is kept")
    choose(game, 1, 2, shot=f"{work}/duel-chooser-en.png")
    game.send("key H", "wait 1")
    expect("No hints in a duel" in game.message(), "a duel is played without hints")
    game.send("ok", "wait 1")
    for i, row in enumerate(GAME_ROWS):
        game.send("tap ButtonRoll", "wait 50", f"tap Button_1_{row}", "wait 1")
        hand_over(game, i + 1)
        if i == 0:
            watch_computer_turn(game, work, "duel-computer-en.png")
            state = game.dump("DuelTurn", "DuelComputerEnters", "NumberEnters")
            expect(state == {"DuelTurn": "0", "DuelComputerEnters": "1", "NumberEnters": "1"},
                   "after its entry the player's table is back: " + repr(state))
        elif i % 2:
            skip(game, i + 1, "key Space")
        else:
            skip(game, i + 1, "tap 300 700")
        game.value("DuelTurn")  # every command sent so far has been played
        expect(not os.path.exists(os.path.join(data, "Zubrel.run")), "nothing of the duel is kept")
    game.send("wait 5")
    state = game.dump("room", "DuelOver", "DuelEndShown", "DuelPlayerTotal", "DuelComputerTotal",
                      "Result", "SavedNumberRusults1")
    expect(state["room"] == "room_Game" and state["DuelOver"] == "1"
           and state["DuelEndShown"] == "1", "the duel ends on the game screen: " + repr(state))
    expect(state["DuelPlayerTotal"] == state["Result"] and int(state["DuelComputerTotal"]) > 150,
           "both totals stand side by side: " + repr(state))
    expect(state["SavedNumberRusults1"] == "0", "the duel is not in the local list")
    game.send(f"screenshot {work}/duel-end-en.png", "key Enter", "wait 1")
    expect(game.value("DuelEndShown") == "0", "Enter closes the closing panel")
    game.send(f"screenshot {work}/duel-after-en.png")
    # The upload key and a restart send nothing of it.
    game.send("key S", "wait 60")
    time.sleep(1)
    game.send("wait 10")
    game.quit()
    expect(service.uploads() == 1 and service.games(1, zpn)[0] == 1,
           "the service has the ordinary game alone")
    game = Game(zubrel, data, service.url, seed=4)
    game.send("wait 60", "tap WellcomeButtonGamePlay", "wait 2")
    state = game.dump("dialog", "room", "NumberEnters", "DuelOn", "SavedNumberRusults1")
    expect(state == {"dialog": "none", "room": "room_Game", "NumberEnters": "0", "DuelOn": "0",
                     "SavedNumberRusults1": "0"},
           "the next start offers nothing of the duel: " + repr(state))
    game.quit()
    expect(service.uploads() == 1, "still one upload in all")


def case_whole_type4_sl(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url, seed=7)
    game.send("wait 12")
    if game.value("dialog") != "none":
        game.send("ok", "wait 2")
    game.send("tap WellcomeButtonSettings", "wait 2", "tap SettingsCaptionSlovenscina",
              "tap ToolbarSettingsCancel", "wait 2", "tap WellcomeButtonGamePlay", "wait 2")
    expect(game.value("SettingsLanguage") == "SL", "Slovenian chosen")
    # The menu's entry opens the choice too; the arrows choose the strength.
    game.send("tap ToolbarMenu", "wait 30", "tap ToolbarDuel", "wait 12")
    expect(game.value("DuelChooser") == "1", "the menu's Duel opens the choice")
    game.send("key 4", "key Left", "wait 1", f"screenshot {work}/duel-chooser-sl.png",
              "key Enter", "wait 2")
    state = game.dump("DuelOn", "GameType", "DuelStrength")
    expect(state == {"DuelOn": "1", "GameType": "4", "DuelStrength": "1"},
           "a type 4 duel against the good strength: " + repr(state))
    moves = [f"tap Button_1_{r}" for r in GAME_ROWS] + [f"tap Button_0_{r}" for r in DOWN] + \
            [f"tap Button_2_{r}" for r in UP] + \
            [f"tap Button_3_{r}\ntap Button_3_{r}" for r in GAME_ROWS]
    for i, move in enumerate(moves):
        game.send("tap ButtonRoll", "wait 50", *move.split("\n"), "wait 1")
        hand_over(game, i + 1)
        if i == 13:
            watch_computer_turn(game, work, "duel-computer-sl.png")
            continue
        skip(game, i + 1, "key Enter")
        if i == 2:
            # A new game asks first; No keeps the duel as it was.
            game.send("key N", "wait 1")
            expect("dvoboj" in game.value("dialog").lower(), "a new game asks first")
            game.send("answer no", "wait 1")
            expect(game.dump("DuelOn", "NumberEnters") == {"DuelOn": "1", "NumberEnters": "3"},
                   "No keeps the duel")
    game.send("wait 5")
    state = game.dump("room", "DuelOver", "DuelPlayerTotal", "DuelComputerTotal", "Result",
                      "DuelComputerEnters", "SavedNumberRusults4")
    expect(state["room"] == "room_Game" and state["DuelOver"] == "1"
           and state["DuelComputerEnters"] == "52", "the whole type 4 duel: " + repr(state))
    expect(state["DuelPlayerTotal"] == state["Result"] and int(state["DuelComputerTotal"]) > 500,
           "both totals: " + repr(state))
    expect(state["SavedNumberRusults4"] == "0", "the duel is not in the local list")
    game.send(f"screenshot {work}/duel-end-sl.png", "tap 360 640", "wait 1",
              f"screenshot {work}/duel-after-sl.png")
    # After the duel a new game is an ordinary one again, and asks nothing.
    game.send("key N", "wait 2")
    state = game.dump("dialog", "DuelOn", "NumberEnters", "GameType")
    expect(state == {"dialog": "none", "DuelOn": "0", "NumberEnters": "0", "GameType": "4"},
           "a new game after the duel: " + repr(state))
    game.quit()
    expect(service.uploads() == 0, "nothing was uploaded")


if __name__ == "__main__":
    run_case(globals())
