#!/usr/bin/env python3
"""A game cut short by SIGKILL is continued at the next start exactly as it was left.

usage: resume_game.py ZUBREL

One run plays a turn, then rolls, announces a Mark cell and holds a die, and is killed.
The next run is asked; Escape decides nothing (back to the welcome screen, the file
kept, the question again at the next Play); Enter continues, and finds table, dice, holds,
rolls and undo as they were. It then plays a type 1 game to its end and is killed before
saving: the next run asks to save it, Escape again keeps it, Enter saves it, which leaves
no file. A damaged file gives a notice and a new game.
"""
import os
import signal
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import headless_game  # noqa: E402
from headless_game import SUMS  # noqa: E402

RUN_FILE = "Zubrel.run"
KEPT = ("MainTable", "MainTableBackup", "MainTableBackupNapoved", "MainTableBackupVpisPoNapovedi",
        "Result", "NumberEnters", "Napoved", "VpisNapoved", "UndoEnable", "DiceTable",
        "DiceTableRollEnable", "DiceTableBackup", "DiceTableRollEnableBackup", "NumberRolls",
        "NumberRollsBackup", "GameType")


class Game(headless_game.Game):
    # The driver plays what it is sent as it comes: a dump waits for all before it.
    def sync(self):
        self.one("room")

    def open_game_screen(self):
        self.send("wait 12")
        if self.one("room") != "room_Game":
            self.send("tap WellcomeButtonGamePlay")
            self.send("wait 2")
        if self.one("room") != "room_Game":
            sys.exit("the game screen did not open")

    def question(self):
        self.send("dump dialog")
        return self.p.stdout.readline().rstrip("\n").partition("=")[2]

    def enter_first_open(self, column):
        t = self.table()
        row = next(r for r in range(17) if r not in SUMS and t[column][r] == -201)
        self.send(f"tap Button_{column}_{row:02d}")
        self.send("wait 1")


def expect(failures, what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r}, expected {want!r}")


def main():
    exe = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as data:
        run_file = os.path.join(data, RUN_FILE)

        # Cut short: an entry made, then an announcement pending and a die held.
        a = Game(exe, data)
        a.open_game_screen()
        a.roll()
        a.enter_first_open(1)
        a.roll()
        before_announce = a.table()
        mark = next(r for r in range(17) if before_announce[3][r] == -202)
        a.send(f"tap Button_3_{mark:02d}")
        a.send("tap ButtonDice_0")
        a.send("wait 1")
        left = a.dump(*KEPT)
        expect(failures, "announcement pending", left["Napoved"], "1")
        expect(failures, "die 0 held", left["DiceTableRollEnable"].split(",")[0], "0")
        a.p.send_signal(signal.SIGKILL)
        a.p.wait()
        if not os.path.exists(run_file):
            sys.exit("no running-game file after the kill")

        # Escape on the question decides nothing; Enter then continues the game.
        b = Game(exe, data)
        b.open_game_screen()
        asked = b.question()
        expect(failures, "the question", asked,
               "question|Continue the game you left?#Answering No starts a new game.|")
        b.send("key Escape")
        b.send("wait 2")
        expect(failures, "room after Escape", b.one("room"), "room_Wellcome")
        expect(failures, "file after Escape", os.path.exists(run_file), True)
        b.open_game_screen()
        expect(failures, "the question at the next Play", b.question(), asked)
        b.send("key Enter")
        b.send("wait 1")
        back = b.dump(*KEPT)
        for k in KEPT:
            expect(failures, k + " after the restart", back[k], left[k])
        b.send("tap ToolbarGameUndo")
        b.send("wait 1")
        entries = lambda t: [[v for r, v in enumerate(col) if r not in SUMS] for col in t]
        expect(failures, "table after undo", entries(b.table()), entries(before_announce))
        expect(failures, "Napoved after undo", b.one("Napoved"), "0")

        # A new game discards the kept one; finished and saved, it leaves no file.
        b.send("tap ToolbarGameNewType1")
        b.send("wait 1")
        b.sync()
        expect(failures, "file after a new game", os.path.exists(run_file), False)
        for _ in range(13):
            b.roll()
            b.enter_first_open(1)
        b.send("wait 4")
        expect(failures, "room at the end", b.one("room"), "room_GameSave")
        expect(failures, "file of the finished, unsaved game", os.path.exists(run_file), True)
        finished = b.dump(*KEPT)
        b.p.send_signal(signal.SIGKILL)
        b.p.wait()

        # The finished game: Escape keeps it for the next Play, Enter saves it.
        s = Game(exe, data)
        s.open_game_screen()
        asked = s.question()
        expect(failures, "the save question", asked,
               "question|Your last game ended but was not saved.#Save it now?|")
        s.send("key Escape")
        s.send("wait 2")
        expect(failures, "room after Escape on the save question", s.one("room"), "room_Wellcome")
        expect(failures, "file after Escape on the save question", os.path.exists(run_file), True)
        s.open_game_screen()
        expect(failures, "the save question at the next Play", s.question(), asked)
        s.send("key Enter")
        s.send("wait 2")
        expect(failures, "room after Enter", s.one("room"), "room_GameSave")
        expect(failures, "the finished game", s.dump("MainTable", "Result"),
               {k: finished[k] for k in ("MainTable", "Result")})
        s.send("tap GameSaveBSave")
        s.send("wait 2")
        expect(failures, "room after saving", s.one("room"), "room_Game")
        expect(failures, "file after saving", os.path.exists(run_file), False)
        expect(failures, "the saved game", s.one("SavedNumberRusults1"), "1")
        s.send("quit")
        s.p.stdin.close()
        expect(failures, "exit of the save run", s.p.wait(timeout=60), 0)

        # Damaged: a notice, a new game, and the file gone.
        with open(run_file, "w") as f:
            f.write("[RunningGame]\nVersion=1\nGameType=4\nMainTable=1,2,3\nCheck=0\n")
        c = Game(exe, data)
        c.open_game_screen()
        expect(failures, "notice", c.one("message"),
               "The game left unfinished could not be read.#A new game starts.")
        c.send("ok")
        expect(failures, "entries of the new game", c.one("NumberEnters"), "0")
        expect(failures, "file after the notice", os.path.exists(run_file), False)
        c.send("quit")
        c.p.stdin.close()
        expect(failures, "exit of the third run", c.p.wait(timeout=60), 0)
    if failures:
        sys.exit("\n".join(failures))
    print("resume: ok")


if __name__ == "__main__":
    main()
