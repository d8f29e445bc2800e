#!/usr/bin/env python3
"""Keyboard play through the headless driver's key commands.

usage: keys_game.py ZUBREL CASE    (CASE: frame_after_undo | new_game_keys | enter_saves)
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from headless_game import SUMS, Game  # noqa: E402

OPEN = -201


def check(cond, what):
    if not cond:
        sys.exit("FAILED: " + what)
    print("ok:", what)


def open_game(data):
    g = Game(sys.argv[1], data, seed=5)
    g.send("wait 12")
    if g.one("room") != "room_Game":
        g.tap("WellcomeButtonGamePlay")
        g.send("wait 2")
    check(g.one("room") == "room_Game", "the game screen is open")
    return g


def roll_by_key(g):
    g.send("key Space")
    g.send("wait 45")


def turn(g):
    return g.dump("NumberEnters", "NumberRolls", "DiceRolling")


def case_frame_after_undo(g):
    roll_by_key(g)
    g.send("key Down")  # the frame on Down's first cell
    g.send("key Enter")
    check(g.table()[0][0] != OPEN and turn(g)["NumberEnters"] == "1", "Enter entered the framed cell")
    g.send("key Backspace")
    check(g.table()[0][0] == OPEN and turn(g)["NumberRolls"] == "1", "Backspace undid it")
    g.send("key Enter")
    t = turn(g)
    check(g.table()[0][0] != OPEN and t["NumberEnters"] == "1" and t["DiceRolling"] == "0",
          f"after the undo Enter enters the framed cell again, not a roll ({t})")

    # an undo by the toolbar's control brings the frame back as well
    g.send("key Backspace")
    g.send("key Right")  # the frame steps to the Optional column
    g.send("key Enter")
    check(g.table()[1][0] != OPEN, "Enter entered the Optional column's first cell")
    g.tap("ToolbarGameUndoN")
    g.send("wait 1")
    check(g.table()[1][0] == OPEN, "the undo control undid it")
    g.send("key Enter")
    t = turn(g)
    check(g.table()[1][0] != OPEN and t["DiceRolling"] == "0",
          f"and Enter enters that cell again ({t})")


def case_new_game_keys(g):
    roll_by_key(g)
    g.send("key Down")
    g.tap("ToolbarGameNewN4")
    roll_by_key(g)
    g.send("key Enter")
    t = turn(g)
    check(t["NumberEnters"] == "0" and t["DiceRolling"] == "1",
          f"the last game's frame is gone from the new one: Enter rolls ({t})")
    g.send("wait 45")

    g.send("key Down")
    g.send("key N")
    t = g.dump("NumberRolls", "GameType", "DiceTable")
    check(t["NumberRolls"] == "0" and t["GameType"] == "4" and t["DiceTable"] == "-1,-1,-1,-1,-1",
          f"N started a new game of the same type ({t})")
    roll_by_key(g)
    g.send("key Enter")
    check(turn(g)["NumberEnters"] == "0", "without the old frame")
    g.send("wait 45")
    g.send("key Shift+N")
    t = g.dump("NumberRolls", "GameType")
    check(t == {"NumberRolls": "0", "GameType": "1"}, f"Shift+N started a type 1 game ({t})")
    g.send("key Shift+N")
    check(g.one("GameType") == "4", "and again a type 4 game")


def case_enter_saves(g):
    g.tap("ToolbarGameNewN1")
    for row in [r for r in range(15) if r not in SUMS]:
        g.tap("ButtonRoll")
        g.send("wait 45")
        g.tap(f"Button_1_{row:02d}")
        g.send("wait 1")
    g.send("wait 4")
    check(g.one("room") == "room_GameSave", "the last entry opened the save-game screen")
    g.send("key Space")  # only Enter stands for Save
    check(g.one("room") == "room_GameSave", "Space does not save")
    g.send("key Enter")
    g.send("wait 2")
    s = g.dump("room", "SavedNumberRusults1")
    check(s == {"room": "room_Game", "SavedNumberRusults1": "1"}, f"Enter saved the game ({s})")


def main():
    case = sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="zubrel-keys-") as work:
        g = open_game(os.path.join(work, "data"))
        globals()["case_" + case](g)
        rc = g.close()
        check(rc == 0, f"the game ended cleanly ({rc})")


if __name__ == "__main__":
    main()
