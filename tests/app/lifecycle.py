#!/usr/bin/env python3
"""A trip to the background as a phone makes it, played through the headless driver's
background and foreground commands, which send SDL's own app events.

usage: lifecycle.py ZUBREL

- Sent away one frame after start, the game paints nothing ahead until it is back, and goes
  on painting ahead once it is.
- Sent away in the middle of a roll and killed there, as a phone may kill it, the game comes
  back at the next start with that roll thrown: the roll was settled and written on the way
  out, not lost and not to be thrown again.
- Back in front, every texture is made anew and the game screen looks exactly as it did.
"""
import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game"))
import headless_game  # noqa: E402

failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r}, expected {want!r}")


def painted(game):
    return int(game.one("painted"))


def main():
    exe = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        # Painting ahead stops in the background and comes back with the game.
        g = headless_game.Game(exe, os.path.join(work, "ahead"))
        g.send("wait 1")
        g.send("background")
        expect("InBackground after background", g.one("InBackground"), "1")
        before = painted(g)
        g.send("wait 60")
        expect("pictures painted in the background", painted(g) - before, 0)
        expect("the room in the background", g.one("room"), "room__Intro")
        g.send("foreground")
        expect("InBackground after foreground", g.one("InBackground"), "0")
        g.send("wait 60")
        if painted(g) <= before:
            failures.append("nothing painted in the 60 frames after the game came back")
        expect("the welcome screen follows the intro", g.one("room"), "room_Wellcome")
        g.close()

        # A roll under way when the game goes: settled and written, then the game is killed.
        data = os.path.join(work, "roll")
        g = headless_game.Game(exe, data)
        g.send("wait 12")
        g.tap("WellcomeButtonGamePlay")
        g.send("wait 2")
        g.tap("ButtonRoll")
        g.send("wait 2")
        expect("rolling before the trip", g.dump("DiceRolling", "NumberRolls"),
               {"DiceRolling": "1", "NumberRolls": "0"})
        g.send("background")
        left = g.dump("NumberRolls", "DiceTable")
        expect("rolls once in the background", left["NumberRolls"], "1")
        if "-2" in left["DiceTable"].split(","):
            failures.append(f"dice still rolling in the background: {left['DiceTable']}")
        g.p.kill()
        g.p.wait()
        g = headless_game.Game(exe, data)
        g.send("wait 12")
        g.tap("WellcomeButtonGamePlay")
        g.send("wait 2")
        asked = g.one("dialog").split("|")[0]
        if asked != "question":
            sys.exit(f"FAILED: no question to continue the game after the kill: {asked!r}")
        g.send("answer yes")
        g.send("wait 2")
        expect("the roll thrown before the trip", g.dump("NumberRolls", "DiceTable"), left)
        g.close()

        # Back in front: textures made anew, the same screen.
        g = headless_game.Game(exe, os.path.join(work, "textures"))
        g.send("wait 12")
        g.tap("WellcomeButtonGamePlay")
        g.send("wait 30")
        g.send(f"screenshot {work}/before.png")
        g.send("background")
        g.send("wait 5")
        before = painted(g)
        g.send("foreground")
        g.send("wait 30")
        g.send(f"screenshot {work}/after.png")
        if painted(g) <= before:
            failures.append("no texture made anew after the game came back")
        g.one("room")  # the screenshots are written by now
        if not filecmp.cmp(f"{work}/before.png", f"{work}/after.png", shallow=False):
            failures.append("the game screen looks different after the trip")
        expect("the game runs on", g.close(), 0)

    if failures:
        sys.exit("FAILED:\n  " + "\n  ".join(failures))
    print("lifecycle: ok")


if __name__ == "__main__":
    main()
