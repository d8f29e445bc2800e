#!/usr/bin/env python3
"""Every key of keyboard play, pressed on the real window through X (F11 is in
pointer.py's fullscreen case, which needs a window manager).

    keys.py --zubrel PATH every_key | duel_keys
"""
import argparse
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zubrel_window import WindowGame, Xvfb, check, passed  # noqa: E402


def cell(column, row):
    return column * 17 + row


def case_every_key(zubrel, work):
    with Xvfb(1920, 1080) as x, WindowGame(zubrel, x, work) as g:
        g.wait_for("room", lambda v: v == "room_Wellcome")
        # a silent script holds nothing up: the window draws on by itself
        # (a loaded machine draws fewer than 60 a second; a stopped loop draws none)
        drawn = g.frames()
        time.sleep(1.0)
        more = g.frames() - drawn
        check(more >= 5, f"the window drew {more} frames in a second of silence")

        g.tap("WellcomeButtonHelp")
        g.wait_for("room", lambda v: v == "room_HelpMain")
        g.key("Escape")
        g.wait_for("room", lambda v: v == "room_Wellcome")
        passed("Escape went back from the help screen")
        # a phone's back key: SDL's AC Back, which X gives for XF86Back
        g.tap("WellcomeButtonHelp")
        g.wait_for("room", lambda v: v == "room_HelpMain")
        g.key("XF86Back")
        g.wait_for("room", lambda v: v == "room_Wellcome")
        passed("the back key went back from the help screen")

        g.tap("WellcomeButtonGamePlay")
        g.wait_for("room", lambda v: v == "room_Game")
        g.key("space")
        g.wait_for("NumberRolls", lambda v: v == "1")
        g.wait_for("DiceRolling", lambda v: v == "0")
        passed("Space rolled")

        free = g.value("DiceTableRollEnable").split(",")
        g.key("1", "2", "3", "4", "5")
        held = g.wait_for("DiceTableRollEnable", lambda v: v.split(",") != free).split(",")
        g.settle()
        held = g.value("DiceTableRollEnable").split(",")
        check(all(h != f for h, f in zip(held, free)), f"1 to 5 locked every die ({held})")
        g.key("3")
        g.wait_for("DiceTableRollEnable", lambda v: v.split(",")[2] == free[2])
        passed("3 again unlocked the third die")

        g.key("Return")
        g.wait_for("NumberRolls", lambda v: v == "2")
        g.wait_for("DiceRolling", lambda v: v == "0")
        passed("Enter rolled")

        # the first arrow shows the frame on the Down column's first cell
        open_cell = g.value("MainTable").split(",")[cell(1, 1)]
        g.key("Right", "Right", "Down", "Up", "Down", "Left", "Right", "Return")
        g.wait_for("MainTable", lambda v: v.split(",")[cell(1, 1)] != open_cell)
        passed("the arrows and Enter entered the Optional column's second cell")

        g.key("BackSpace")
        g.wait_for("MainTable", lambda v: v.split(",")[cell(1, 1)] == open_cell)
        check(g.value("NumberRolls") == "2", "Backspace undid the entry and gave the turn back")

        g.key("Return")  # the undo brought the frame back with the turn
        g.wait_for("MainTable", lambda v: v.split(",")[cell(1, 1)] != open_cell)
        check(g.value("DiceRolling") == "0", "Enter entered the framed cell again, no roll")
        g.key("ctrl+z")
        g.wait_for("MainTable", lambda v: v.split(",")[cell(1, 1)] == open_cell)
        passed("Ctrl+Z undid the entry")

        g.key("n")
        g.wait_for("NumberRolls", lambda v: v == "0")
        check(g.value("GameType") == "4", "N started a new game of the same type")
        g.key("shift+n")
        g.wait_for("GameType", lambda v: v == "1")
        passed("Shift+N started a game of the other type")

        for row in (0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14):
            g.send("tap ButtonRoll", "wait 50", f"tap Button_1_{row:02d}", "wait 1")
        g.wait_for("room", lambda v: v == "room_GameSave", seconds=60)
        g.settle()
        g.key("Return")
        g.wait_for("room", lambda v: v == "room_Game")
        check(g.value("SavedNumberRusults1") == "1", "Enter saved the game")

        g.tap("ToolbarMenu")
        g.wait_for("MenuExt", lambda v: v == "1")
        g.key("Escape")
        g.wait_for("MenuExt", lambda v: v == "0")
        check(g.value("room") == "room_Game", "Escape closed the menu and stayed")

        g.tap("ToolbarMenu")
        g.wait_for("MenuExt", lambda v: v == "1")
        g.settle()
        g.tap("ToolbarGameBest")
        g.wait_for("room", lambda v: v == "room_Results")
        g.key("p")
        g.wait_for("room", lambda v: v == "room_Progress")
        g.key("Escape")
        g.wait_for("room", lambda v: v == "room_Results")
        passed("P opened the progress screen from the results and Escape came back")


def case_duel_keys(zubrel, work):
    """A duel chosen, played and ended by keys alone."""
    with Xvfb(1920, 1080) as x, WindowGame(zubrel, x, work) as g:
        g.wait_for("room", lambda v: v == "room_Wellcome")
        g.tap("WellcomeButtonGamePlay")
        g.wait_for("room", lambda v: v == "room_Game")
        g.key("d")
        g.wait_for("DuelChooser", lambda v: v == "1")
        g.key("1", "Left", "Left")
        g.wait_for("DuelChoiceStrength", lambda v: v == "0")
        check(g.value("DuelChoiceType") == "1", "1 chose the type")
        g.key("Escape")
        g.wait_for("DuelChooser", lambda v: v == "0")
        check(g.value("DuelOn") == "0", "Escape closed the choice and started nothing")
        g.key("d")
        g.wait_for("DuelChooser", lambda v: v == "1")
        # the choice opens on the type being played, and keeps the strength last chosen
        check(g.value("DuelChoiceType") == "4" and g.value("DuelChoiceStrength") == "0",
              "the choice opened again on type 4 and the greedy strength")
        g.key("1", "Return")
        g.wait_for("DuelOn", lambda v: v == "1")
        check(g.value("GameType") == "1" and g.value("DuelStrength") == "0",
              "Enter started a type 1 duel against the greedy strength")
        for turn in range(1, 14):
            g.key("space")
            g.wait_for("NumberRolls", lambda v: v == "1")
            g.wait_for("DiceRolling", lambda v: v == "0")
            # the first arrow shows the frame on the column's first cell, each next one
            # steps down to the next row that takes entries
            g.key(*["Down"] * turn, "Return")
            g.wait_for("DuelTurn", lambda v: v == "1")
            g.key("space" if turn % 2 else "Return")
            g.wait_for("DuelComputerEnters", lambda v: v == str(turn))
            g.wait_for("DuelTurn", lambda v: v == "0")
        passed("thirteen turns each, the computer's finished by Space and Enter")
        g.wait_for("DuelEndShown", lambda v: v == "1")
        g.key("Return")
        g.wait_for("DuelEndShown", lambda v: v == "0")
        check(g.value("room") == "room_Game" and g.value("SavedNumberRusults1") == "0",
              "the duel ended on the game screen, saved nowhere")
        passed("Enter closed the duel's end")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--zubrel", required=True)
    ap.add_argument("case")
    a = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="zubrel-window-") as work:
        {"every_key": case_every_key, "duel_keys": case_duel_keys}[a.case](a.zubrel, work)


if __name__ == "__main__":
    main()
