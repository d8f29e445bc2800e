#!/usr/bin/env python3
"""The progress screen end to end: the headless game draws a player's games from a saved
file (none, a few, a hundred) and, registered and online, the games the real service holds.

    progress.py --zubrel PATH --server PATH CASE    (CASE: device_games | service_games)
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from online import Game, expect, register, run_case  # noqa: E402


def write_sav(folder, games, language):
    """A Zubrel.sav whose type-4 list holds games of the unregistered player, best first,
    as the game keeps them; games are (result, (year, month, day, hour, minute, second))."""
    ranked = sorted(enumerate(games), key=lambda g: (-g[1][0], -g[0]))
    lines = ["[R0]", f'SavedSettingsLanguage="{language}"', 'SavedZPN="-1"',
             'SavedPlayerName="NR"', f'SavedGameCurrentID="{len(games)}"',
             'SavedNumberRusults1="0"', f'SavedNumberRusults4="{len(games)}"']
    for pos, (i, (result, when)) in enumerate(ranked):
        lines.append(f"[R4{pos}]")
        keys = [("ID", i + 1), ("GameType", 4), ("PlayerZPN", -1), ("Name", "NR"),
                ("Result", result)]
        keys += list(zip(["Year", "Month", "Day", "Hour", "Minute", "Second"], when))
        keys += [(f"_{c}", -201) for c in range(68)]
        lines += [f'{k}="{v}"' for k, v in keys]
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Zubrel.sav"), "w") as f:
        f.write("\n".join(lines) + "\n")


def improving_games(n, seed=4):
    """n games three days apart, getting better with some luck either way."""
    rnd = random.Random(seed)
    games = []
    for i in range(n):
        day = i * 3
        when = (2025 + day // 336, 1 + (day // 28) % 12, 1 + day % 28, 10 + i % 10, i % 60, 5)
        games.append((int(700 + i * 3 + rnd.gauss(0, 90)), when))
    return games


def open_results(game):
    game.send("wait 12", "tap WellcomeButtonGamePlay", "wait 2", "tap ToolbarMenu", "wait 12",
              "tap ToolbarGameBest", "wait 2")
    expect(game.value("room") == "room_Results", "the results screen")


def case_device_games(zubrel, service, work):
    for n, language in ((0, "EN"), (5, "EN"), (5, "SL"), (100, "EN")):
        data = os.path.join(work, f"data-{n}-{language}")
        games = improving_games(n)
        write_sav(data, games, language)
        game = Game(zubrel, data, service.url, offline=True)
        open_results(game)
        game.send("key P", "wait 2")
        expect(game.value("room") == "room_Progress", "the key P opens the progress screen")
        game.send("key Escape", "wait 2")
        expect(game.value("room") == "room_Results", "Escape goes back to the list")
        game.send("tap ToolbarResultProgress", "wait 2")
        expect(game.value("room") == "room_Progress", "and so does a tap on its button")
        state = game.dump("ProgressNumberGames", "ProgressResult", "ProgressOnline")
        expect(state["ProgressNumberGames"] == str(n), f"{n} games of the device")
        got = sorted(int(v) for v in state["ProgressResult"].split(",") if v)
        expect(got == sorted(r for r, _ in games), "every result of the file")
        expect(state["ProgressOnline"] == "0", "offline, nothing is asked")
        game.send(f"screenshot {work}/progress-{n}-games-{language.lower()}.png")
        game.quit()


def case_service_games(zubrel, service, work):
    data = os.path.join(work, "data")
    game = Game(zubrel, data, service.url, seed=11)
    zpn = register(game, "Ana", "pw")
    game.play_type1()
    result = int(game.value("Result"))
    game.send("tap GameSaveBSave", "wait 1")
    game.wait_for("SavedNumberRusults1", lambda v: v == "0")  # the service has it
    game.send("tap ToolbarMenu", "wait 12", "tap ToolbarGameBest", "wait 2",
              "tap ToolbarResultProgress", "wait 2")
    expect(game.value("room") == "room_Progress", "the progress screen")
    expect(game.value("ProgressGameType") == "1", "for the type of the list shown")
    game.wait_for("ProgressOnline", lambda v: v == "2")
    state = game.dump("ProgressNumberGames", "ProgressResult")
    expect(state["ProgressNumberGames"] == "1", "the game kept only by the service is drawn")
    expect(state["ProgressResult"] == str(result), "with its result")
    expect(service.games(1, zpn)[0] == 1, "and the service still holds just that one")
    game.send("wait 1", f"screenshot {work}/progress-service.png")
    game.quit()


if __name__ == "__main__":
    run_case(globals())
