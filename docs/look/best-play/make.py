#!/usr/bin/env python3
"""Makes the pictures of this folder: the hint and the review in English and Slovenian,
played offline through the headless game. The duel's pictures are written by the duel's
end-to-end test (tests/e2e/duel.py, into build/test/tests/e2e/screens/) and copied here.

    make.py ZUBREL_BINARY [E2E_SCREENS_FOLDER]
"""
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "e2e"))
from online import GAME_ROWS, Game  # noqa: E402


def start(zubrel, work, lang):
    game = Game(zubrel, os.path.join(work, lang), "http://127.0.0.1:9/", offline=True, seed=3)
    game.send("wait 12")
    while game.value("dialog") != "none":
        game.send("ok", "wait 2")
    if lang == "SL":
        game.send("tap WellcomeButtonSettings", "wait 2", "tap SettingsCaptionSlovenscina",
                  "tap ToolbarSettingsCancel", "wait 2")
    game.send("tap WellcomeButtonGamePlay", "wait 2", "tap ToolbarGameNewN1", "wait 2")
    return game


def main():
    zubrel = sys.argv[1]
    screens = sys.argv[2] if len(sys.argv) > 2 else None
    work = tempfile.mkdtemp(prefix="zubrel-look-")
    try:
        for lang in ("EN", "SL"):
            low = lang.lower()
            game = start(zubrel, work, lang)
            game.send("tap ButtonRoll", "wait 50", "key H", "wait 1", "answer yes")
            game.wait_for("HintText", lambda v: "#" in v, seconds=60)
            game.send(f"screenshot {HERE}/hint-{low}.png")
            for row in GAME_ROWS:
                game.send("tap ButtonRoll", "wait 50", "tap ButtonDice_0", "tap ButtonRoll",
                          "wait 50", f"tap Button_1_{row}", "wait 1")
            game.send("wait 4", "key R")
            game.wait_for("ReviewText", lambda v: "#" in v, seconds=60)
            game.send(f"screenshot {HERE}/review-{low}.png")
            game.quit()
        if screens:
            for name in sorted(os.listdir(screens)):
                if name.startswith("duel-") and name.endswith(".png"):
                    shutil.copy(os.path.join(screens, name), HERE)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
