#!/usr/bin/env python3
"""A row's rule by a long press, a right click or the keyboard, through the headless driver:
the card shows the row's rule in the game's language and never enters, rolls or holds.

usage: rule_card.py ZUBREL LANG    (LANG: EN | SL)
"""
import csv
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from headless_game import Game  # noqa: E402

FULL, STRAIGHT = 12, 11
# what the card says of Full, and a word of the table's own rows it must not be mistaken for
CARD = {
    "EN": ("Full", "A pair and three of a kind: the pair \u00d7 2 + the three \u00d7 3 + 30; else 0."),
    "SL": ("Full", "Par in tri enake: par \u00d7 2 + trojka \u00d7 3 + 30; sicer 0."),
}
STRAIGHT_RULE = {"EN": "1 to 5 scores 35, 2 to 6 scores 40; else 0.",
                 "SL": "1 do 5 da 35, 2 do 6 da 40; sicer 0."}
TURN = ("MainTable", "NumberEnters", "NumberRolls", "DiceTableRollEnable", "DiceRolling", "room")


def check(cond, what):
    if not cond:
        sys.exit("FAILED: " + what)
    print("ok:", what)


def send(g, *lines):
    for line in lines:
        g.send(line)


def middle(g, name, k):
    g.send(f"area {name} {k}")
    key, _, value = g.p.stdout.readline().rstrip("\n").partition("=")
    check(key == "area", f"{name} {k} has an area")
    x, y, w, h = (float(v) for v in value.split())
    return int(x + w / 2), int(y + h / 2)


def card(g):
    return int(g.one("RuleCard"))


def texts(g, work, name):
    base = os.path.join(work, name)
    g.send(f"texts {base}")
    g.one("room")  # the report is written
    with open(base + ".tsv", newline="") as f:
        return [row["text"] for row in csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE)]


def case_long_press(g, lang, work):
    x, y = middle(g, "TableRowName", FULL)
    before = g.dump(*TURN)
    send(g, f"press {x} {y}", "wait 20")
    check(card(g) == -1, "a press held for a third of a second shows no card yet")
    g.send("wait 12")
    check(card(g) == FULL, "held for half a second, the card shows Full's rule")
    shown = texts(g, work, f"card-{lang}")
    title, rule = CARD[lang]
    check(title in shown and rule in shown, f"the card reads {rule!r} in {lang}")
    send(g, f"release {x} {y}", "wait 2")
    check(card(g) == -1, "the release closes the card")
    check(g.dump(*TURN) == before, "the long press entered, rolled and held nothing")
    check(rule not in texts(g, work, f"closed-{lang}"), "a closed card is not drawn")


def case_short_tap_and_drag(g, lang, work):
    x, y = middle(g, "TableRowName", FULL)
    before = g.dump(*TURN)
    send(g, f"tap {x} {y}", "wait 40")
    check(card(g) == -1, "a short tap on a row name shows no card")
    # a press that slides off the name onto the table is a drag, not a long press
    send(g, f"press {x} {y}", "move {0} {1}".format(x + 60, y), "wait 40")
    check(card(g) == -1, "a press that moved away shows no card")
    send(g, f"release {x + 60} {y}", "wait 2")
    check(card(g) == -1 and g.dump(*TURN) == before, "nor does its release")


def case_right_click(g, lang, work):
    before = g.dump(*TURN)
    g.send(f"rightclick TableRowName {STRAIGHT}")
    check(card(g) == STRAIGHT, "a right click shows the card at once")
    check(STRAIGHT_RULE[lang] in texts(g, work, f"straight-{lang}"), "the card reads Straight's rule")
    # the tap that closes the card lands on an open cell, and enters nothing
    g.tap("Button_1_00")
    g.send("wait 2")
    check(card(g) == -1 and g.dump(*TURN) == before, "a tap closes the card and enters nothing")
    g.tap("Button_1_00")
    g.send("wait 2")
    check(g.dump(*TURN)["MainTable"] != before["MainTable"], "the same tap without a card enters")


def case_keys(g, lang, work):
    before = g.dump(*TURN)
    g.send("key I")
    check(card(g) == -1, "I without the keyboard's frame shows nothing")
    send(g, "key Down", "key I")  # the frame on the Down column's Ones
    check(card(g) == 0, "I shows the rule of the framed cell's row")
    for key in ("Space", "1", "Enter", "Backspace", "N"):
        g.send(f"key {key}")
        check(card(g) == -1 and g.dump(*TURN) == before, f"{key} closes the card and does nothing else")
        g.send("key I")
    send(g, "key Escape", "wait 2")
    check(card(g) == -1 and g.one("room") == "room_Game", "Escape closes the card, not the screen")


def main():
    lang = sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="zubrel-rules-") as work:
        g = Game(sys.argv[1], os.path.join(work, "data"), seed=5)
        g.send("wait 12")
        if lang == "SL":
            send(g, "tap WellcomeButtonSettings", "wait 2", "tap SettingsCaptionSlovenscina",
                   "tap ToolbarSettingsCancel", "wait 2")
            check(g.one("SettingsLanguage") == "SL", "Slovenian chosen")
        g.tap("WellcomeButtonGamePlay")
        g.send("wait 2")
        check(g.one("room") == "room_Game", "the game screen is open")
        g.roll()  # open cells now take an entry from a tap
        for case in (case_long_press, case_short_tap_and_drag, case_right_click, case_keys):
            case(g, lang, work)
        rc = g.close()
        check(rc == 0, f"the game ended cleanly ({rc})")


if __name__ == "__main__":
    main()
