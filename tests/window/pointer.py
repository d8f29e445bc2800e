#!/usr/bin/env python3
"""Real X clicks on the real game window, at the sizes the game opens with on common
desktops and after the window is resized: each click must reach the control under it.

    pointer.py --zubrel PATH CASE     (CASE: 516x918 | 612x1088 | 720x1280 | resized | fullscreen)
"""
import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zubrel_window import WindowGame, Xvfb, check, passed, read_png  # noqa: E402

# The game's window takes 85 % of the desktop's height (at most 1280) at the screen's
# shape, so each desktop below opens the window at the size named.
DESKTOPS = {"516x918": (1920, 1080), "612x1088": (1280, 1280), "720x1280": (1600, 1600)}


def cell_index(column, row):
    return column * 17 + row


def play_by_clicks(g):
    """Welcome -> game, roll, hold a die, enter a cell: every step by a real click."""
    g.wait_for("room", lambda v: v == "room_Wellcome")
    g.tap("WellcomeButtonGamePlay")
    g.wait_for("room", lambda v: v == "room_Game")
    passed("a click on PLAY opened the game")

    g.tap("ButtonRoll")
    g.wait_for("NumberRolls", lambda v: v == "1")
    g.wait_for("DiceRolling", lambda v: v == "0")
    passed("a click on the roll button rolled")

    before = g.value("DiceTableRollEnable").split(",")
    g.tap("ButtonDice_2")
    after = g.wait_for("DiceTableRollEnable", lambda v: v.split(",") != before).split(",")
    check(after[2] != before[2] and after[:2] + after[3:] == before[:2] + before[3:],
          "a click on the third die changed that die alone")

    cell = cell_index(1, 0)
    before = g.value("MainTable").split(",")
    g.tap("Button_1_00")
    after = g.wait_for("MainTable", lambda v: v.split(",") != before).split(",")
    changed = [i for i in range(len(after)) if after[i] != before[i]]
    # the entry and the column's sums, nothing elsewhere
    check(cell in changed and all(17 <= i < 34 for i in changed),
          f"a click on the Optional column's first cell entered it ({changed})")


def quiet_in_bars(g, points):
    """Clicks in the letterbox bars (window pixels) change nothing."""
    fields = ("room", "NumberRolls", "MainTable", "DiceTableRollEnable", "MenuExt")
    before = g.dump(*fields)
    for wx, wy in points:
        g.click_window(wx, wy)
    g.settle(20)
    check(g.dump(*fields) == before, f"clicks in the bars at {points} changed nothing")


SHOT_PIXELS = 720 * 1280


def screenshot(g, work, name):
    path = os.path.join(work, name + ".png")
    g.send("screenshot " + path)
    g.settle()
    w, h, rows = read_png(path)
    check((w, h) == (720, 1280), f"the {name} window's screenshot is the screen's size")
    return rows


def case_size(zubrel, work, size):
    with Xvfb(*DESKTOPS[size]) as x, WindowGame(zubrel, x, work) as g:
        check(g.window_size() == tuple(map(int, size.split("x"))), f"the window opened at {size}")
        play_by_clicks(g)


def case_resized(zubrel, work):
    # a desktop room enough for a window larger than the screen it shows
    with Xvfb(2000, 2000) as x, WindowGame(zubrel, x, work) as g:
        # landscape: bars left and right
        g.resize(1000, 700)
        play_by_clicks(g)
        _, y, _, h = g.area("ButtonRoll")
        _, wy = g.to_window(0, y + h / 2)
        _, cy, _, ch = g.area("Button_3_00")
        _, wy2 = g.to_window(0, cy + ch / 2)
        left, _ = g.to_window(0, 0)
        right, _ = g.to_window(720, 0)
        quiet_in_bars(g, [(left // 2, wy), (left - 3, wy2), (right + 3, wy2),
                          ((right + 1000) // 2, wy)])
        wide = screenshot(g, work, "wide")
        # tall and narrow: bars above and below
        g.resize(400, 1000)
        g.settle()
        narrow = screenshot(g, work, "narrow")
        differ = sum(1 for ra, rb in zip(wide, narrow) for a, b in zip(ra, rb)
                     if max(abs(p - q) for p, q in zip(a, b)) > 40)
        check(differ < SHOT_PIXELS // 100,
              f"a screenshot shows the screen without the bars, whatever the window's shape "
              f"({differ} pixels differ)")
        _, top = g.to_window(0, 0)
        _, bottom = g.to_window(0, 1280)
        check(top > 50 and 1000 - bottom > 50, "the narrow window has bars above and below")
        quiet_in_bars(g, [(200, top // 2), (30, top - 3), (200, bottom + 3), (370, 998)])
        before = g.value("MainTable").split(",")
        g.tap("ButtonRoll")
        g.wait_for("NumberRolls", lambda v: v == "1")
        g.wait_for("DiceRolling", lambda v: v == "0")
        g.tap("Button_0_00")
        after = g.wait_for("MainTable", lambda v: v.split(",") != before).split(",")
        check(after[cell_index(0, 0)] != before[cell_index(0, 0)],
              "after a second resize a click enters the Down column's first cell")
        # larger than the screen, 1.4 times
        g.resize(1008, 1792)
        g.tap("ButtonRoll")
        g.wait_for("NumberRolls", lambda v: v == "1")
        g.wait_for("DiceRolling", lambda v: v == "0")
        before = g.value("DiceTableRollEnable").split(",")
        g.tap("ButtonDice_4")
        after = g.wait_for("DiceTableRollEnable", lambda v: v.split(",") != before).split(",")
        check(after[:4] == before[:4] and after[4] != before[4],
              "in a window 1.4 times the screen a click holds the fifth die")


def case_fullscreen(zubrel, work):
    # without a window manager nobody grants the window the whole desktop
    with Xvfb(1920, 1080, window_manager=True) as x, WindowGame(zubrel, x, work) as g:
        g.wait_for("room", lambda v: v == "room_Wellcome")
        g.key("F11")
        g.wait_for("fullscreen", lambda v: v == "1")
        g.wait_x_size(1920, 1080)
        passed("F11 made the window fill the desktop")
        play_by_clicks(g)
        g.key("F11")
        g.wait_for("fullscreen", lambda v: v == "0")
        g.wait_x_size(516, 918)
        passed("F11 again gave the window its size back")


def case_rule_card(zubrel, work):
    """A real right click and a real long press on a row name show its rule; the click that
    closes the card enters nothing."""
    with Xvfb(*DESKTOPS["516x918"]) as x, WindowGame(zubrel, x, work) as g:
        g.wait_for("room", lambda v: v == "room_Wellcome")
        g.tap("WellcomeButtonGamePlay")
        g.wait_for("room", lambda v: v == "room_Game")
        g.tap("ButtonRoll")
        g.wait_for("DiceRolling", lambda v: v == "0")
        g.wait_for("NumberRolls", lambda v: v == "1")
        table = g.value("MainTable")
        nx, ny, nw, nh = g.area("TableRowName", 12)
        wx, wy = g.to_window(nx + nw / 2, ny + nh / 2)
        x.xdotool("mousemove", "--window", g.window, wx, wy, "click", "3")
        g.wait_for("RuleCard", lambda v: v == "12")
        passed("a right click on Full's name showed its rule")
        g.tap("Button_1_00")
        g.settle()
        check(g.dump("RuleCard", "MainTable") == {"RuleCard": "-1", "MainTable": table},
              "a click on an open cell closed the card and entered nothing")
        x.xdotool("mousemove", "--window", g.window, wx, wy, "mousedown", "1")
        g.settle(40)  # frames: the hold is counted by the game's frame clock
        check(g.value("RuleCard") == "12", "a press held for 40 frames showed the rule")
        x.xdotool("mouseup", "1")
        g.wait_for("RuleCard", lambda v: v == "-1")
        check(g.value("MainTable") == table, "its release closed the card and entered nothing")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--zubrel", required=True)
    ap.add_argument("case")
    a = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="zubrel-window-") as work:
        if a.case in DESKTOPS:
            case_size(a.zubrel, work, a.case)
        elif a.case == "resized":
            case_resized(a.zubrel, work)
        elif a.case == "fullscreen":
            case_fullscreen(a.zubrel, work)
        elif a.case == "rule_card":
            case_rule_card(a.zubrel, work)
        else:
            raise SystemExit("unknown case " + a.case)


if __name__ == "__main__":
    main()
