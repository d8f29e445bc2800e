#!/usr/bin/env python3
"""The screenshot walk: every screen of the headless game, against a real zubrel-server, in
one language, with a name of the longest length the service takes. Each stop writes the
screen, the same frame without its texts and the texts' report (the driver's "texts"
command); the contrast check then measures every text against what lies behind it.

    walk.py --zubrel PATH --server PATH --check PATH --out DIR [--seed-tool PATH] CASE LANG
        CASE: game (every theme and both layouts) | screens (every other screen) |
              events (the events panel, a tournament and its game's question)
        LANG: EN | SL
With --seed-tool the service starts with 12,000 games of 300 players whose names all have
30 characters, over two years: full lists, three-digit places, last month's ranks.
"""
import argparse
import datetime
import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from online import GAME_ROWS, Game, Service, expect  # noqa: E402

# 30 characters, the most a name may have, with wide letters.
LONG_NAME = "Mateja Wolfgang Šmid-Kovačević"
PREVIEW = "ZubrelPreview"


class Walk:
    def __init__(self, game, out, lang):
        self.game, self.out, self.lang = game, out, lang

    def shot(self, name, settle=20):
        """Lets the screen settle, then writes its report; the dump waits for it."""
        self.game.send(f"wait {settle}", f"texts {self.out}/{name}-{self.lang}")
        return self.game.value("room")

    def to(self, tap, room, settle=3):
        self.game.send(f"tap {tap}", f"wait {settle}")
        state = self.game.dump("room", "dialog")
        expect(state["room"] == room, f"{tap} leads to {room} ({state})")


def register(game, name, password):
    """Registers with the service; the notice stays open, in the screen's language."""
    game.send("tap WellcomeButtonPlayerRegister", f'answer "{name}" "{password}"')
    game.wait_for("PlayerZPN", lambda v: int(v) > 0)
    expect(game.value("PlayerName") == name, "the longest name is taken whole")


def close_notices(game):
    for _ in range(5):
        dialog = game.value("dialog")
        if dialog == "none":
            return
        # the game left at the last run is not taken up again
        game.send("answer no" if dialog.startswith("question") else "ok", "wait 2")
    raise SystemExit("FAILED: the notices do not close")


def start(zubrel, service, work, lang, seed=5):
    game = Game(zubrel, os.path.join(work, "data"), service.url, seed=seed)
    game.send("wait 12")
    close_notices(game)  # the keyring's, when none runs
    if lang == "SL":
        game.send("tap WellcomeButtonSettings", "wait 2", "tap SettingsCaptionSlovenscina",
                  "tap ToolbarSettingsCancel", "wait 2")
        expect(game.value("SettingsLanguage") == "SL", "Slovenian chosen")
    return game


def drag_to_end(game, drags=12):
    """Drags a list up, a screen at a time, to its last rows."""
    for _ in range(drags):
        game.send("press 360 1200", "move 360 900", "move 360 600", "move 360 400",
                  "release 360 400", "wait 2")


def read_texts(path):
    with open(path, encoding="utf-8") as f:
        heads = f.readline().rstrip("\n").split("\t")
        return [dict(zip(heads, line.rstrip("\n").split("\t", len(heads) - 1))) for line in f]


def check_details_total(w, name):
    """The total in the details screen's header is the total its table shows: the sum of
    the table's last row, the columns' totals."""
    w.shot(name)
    texts = read_texts(f"{w.out}/{name}-{w.lang}.tsv")
    header = [t["text"] for t in texts if t["font"] == "Result" and float(t["y"]) < 200]
    cells = [t for t in texts if t["font"] == "Table" and float(t["y"]) > 250]
    expect(len(header) == 1 and cells, f"{name}: a total in the header and a table")
    last = max(float(t["y"]) for t in cells)
    totals = [int(t["text"]) for t in cells if abs(float(t["y"]) - last) < 10]
    expect(int(header[0]) == sum(totals),
           f"{name}: the header's {header[0]} is the table's total {sum(totals)} ({totals})")


def roll_and_enter(game, entries):
    """A game of type 4 under way: some entries made, then dice rolled and two held."""
    for col, row in entries:
        game.send("tap ButtonRoll", "wait 50", f"tap Button_{col}_{row}", "wait 2")
    game.send("tap ButtonRoll", "wait 50", "key 1", "key 3", "wait 2")


def case_game(zubrel, service, work, out, lang):
    server = service.proc.args[0]
    subprocess.run([server, "admin", "--db", os.path.join(work, "z.db"), "preview-player"],
                   input="pv\n", check=True, capture_output=True, text=True)
    game = start(zubrel, service, work, lang)
    w = Walk(game, out, lang)
    register(game, LONG_NAME, "pw")
    close_notices(game)
    w.to("WellcomeButtonGamePlay", "room_Game")
    # the faint scores of the preview on every open cell, in every theme
    w.to("ToolbarSettings", "room_Settings")
    game.send("tap SettingsScorePreview", "wait 2")
    expect(game.value("SettingsScorePreview") == "1", "the score preview is on")
    w.to("ToolbarSettingsCancel", "room_Game")
    roll_and_enter(game, [(0, "00"), (1, "05"), (2, "14"), (3, "13")])
    # themes 0 to 3 from the settings screen, in both layouts
    for layout in ("Right", "Left"):
        for theme in range(4):
            w.to("ToolbarSettings", "room_Settings")
            game.send(f"tap SettingsTheme0{theme + 1}", f"tap SettingsLayout{layout}", "wait 2")
            w.to("ToolbarSettingsCancel", "room_Game")
            w.shot(f"game-theme{theme}-{layout.lower()}")
    # the one-column table stands elsewhere in both layouts
    game.send("tap ToolbarGameNewN1", "wait 2", "tap ButtonRoll", "wait 50")
    for layout in ("Right", "Left"):
        for theme in range(4):
            w.to("ToolbarSettings", "room_Settings")
            game.send(f"tap SettingsTheme0{theme + 1}", f"tap SettingsLayout{layout}", "wait 2")
            w.to("ToolbarSettingsCancel", "room_Game")
            w.shot(f"game1-theme{theme}-{layout.lower()}")
    # a row's rule, by a right click on its name, in both layouts of the type 4 table
    game.send("tap ToolbarGameNewN4", "wait 2", "tap ButtonRoll", "wait 50")
    for layout in ("Right", "Left"):
        w.to("ToolbarSettings", "room_Settings")
        game.send("tap SettingsTheme01", f"tap SettingsLayout{layout}", "wait 2")
        w.to("ToolbarSettingsCancel", "room_Game")
        game.send("rightclick TableRowName 12", "wait 2")
        expect(game.value("RuleCard") == "12", "a right click on Full's name shows its rule")
        w.shot(f"rule-card-{layout.lower()}", settle=2)
        game.send("key Escape", "wait 2")
    game.send("tap ToolbarMenu", "wait 12")
    w.shot("game-menu")
    game.send("tap ToolbarMenu", "wait 12")
    game.quit()
    # themes 4 and 5 only for the preview player, by a tap on the row icons
    game = start(zubrel, service, work, lang, seed=6)
    w.game = game
    game.send("tap WellcomeButtonPlayerLogin", f'answer "{PREVIEW}" "pv"')
    game.wait_for("PlayerName", lambda v: v == PREVIEW)
    close_notices(game)
    w.to("WellcomeButtonGamePlay", "room_Game")
    close_notices(game)
    roll_and_enter(game, [(1, "00"), (1, "07")])
    for layout in ("Right", "Left"):
        w.to("ToolbarSettings", "room_Settings")
        game.send(f"tap SettingsLayout{layout}", "wait 2")
        w.to("ToolbarSettingsCancel", "room_Game")
        # every theme again with no announcement pending: the preview on every open cell
        for theme in range(6):
            game.send(f"tap TableIconV0{theme + 1}", "wait 2")
            expect(game.value("SettingsLayoutTheme") == str(theme), f"theme {theme} shown")
            w.shot(f"game-theme{theme}-{layout.lower()}" + ("" if theme >= 4 else "-open"))
    game.quit()


def case_screens(zubrel, service, work, out, lang):
    server = service.proc.args[0]
    admin = [server, "admin", "--db", os.path.join(work, "z.db"), "news"]
    news = subprocess.run(admin + ["add", "2026-12-01", "Winter cup of the longest players",
                                   "Zimski pokal najdaljših igralcev", "0",
                                   "The cup starts on Monday and lasts for a whole week.",
                                   "Pokal se začne v ponedeljek in traja ves teden."],
                          check=True, capture_output=True, text=True).stdout.strip()
    subprocess.run(admin + ["publish", news], check=True, capture_output=True)
    game = start(zubrel, service, work, lang, seed=7)
    w = Walk(game, out, lang)
    game.send("wait 2")
    w.shot("welcome-new", settle=1)
    register(game, LONG_NAME, "pw")
    w.shot("notice-registered", settle=2)
    close_notices(game)
    w.shot("welcome")
    game.send("tap WellcomeButtonPlayerLogin", "wait 2")
    w.shot("login-prompt", settle=2)
    game.send("cancel", "wait 2")
    w.to("WellcomeButtonSettings", "room_Settings")
    w.shot("settings")
    w.to("ToolbarSettingsCancel", "room_Wellcome")
    # help: every page
    w.to("WellcomeButtonHelp", "room_HelpMain")
    w.shot("help-main")
    for link, room, back, name in [
            ("HelpMainRollingDice", "room_HelpRollingDice", "ToolbarHelpRDBack", "help-rolling"),
            ("HelpMainScoringTable", "room_HelpScoringTable", None, "help-scoring")]:
        w.to(link, room)
        w.shot(name)
        if back:
            w.to(back, "room_HelpMain")
    w.to("HelpSTColumns", "room_HelpTableColumns")
    w.shot("help-columns")
    w.to("ToolbarHelpTCBack", "room_HelpScoringTable")
    w.to("HelpSTRows", "room_HelpTableRows")
    w.shot("help-rows")
    w.to("HelpTRImage13", "room_HelpTableRowsDetails01")
    w.shot("help-row-details")
    w.to("ToolbarHelpTRDBack", "room_HelpTableRows")
    w.to("ToolbarHelpTRBack", "room_HelpScoringTable")
    w.to("ToolbarHelpSTBack", "room_HelpMain")
    w.to("ToolbarHelpMainCancel", "room_Wellcome")
    # a game to its end, saved and sent
    w.to("WellcomeButtonGamePlay", "room_Game")
    w.shot("game-new")
    game.send("tap ToolbarGameNewN1", "wait 2")
    for row in GAME_ROWS:
        game.send("tap ButtonRoll", "wait 50", f"tap Button_1_{row}", "wait 1")
    game.send("wait 4")
    expect(game.value("room") == "room_GameSave", "the game ends on the save-game screen")
    w.shot("game-save")
    game.send("tap GameSaveBSave", "wait 1")
    game.wait_for("SavedNumberRusults1", lambda v: v == "0")
    game.send("wait 30")
    w.shot("game-finished")
    # the lists
    game.send("tap ToolbarMenu", "wait 12")
    w.to("ToolbarGameBest", "room_Results")
    game.wait_for("Waiting", lambda v: v == "0")
    w.shot("results-online")
    w.to("ResultTableDetails 0", "room_ResultsDetails")
    check_details_total(w, "results-details")
    for k in (2, 3):
        game.send("tap ToolbarBestDetailsNext", "wait 2")
        check_details_total(w, f"results-details-{k}")
    w.to("ToolbarBestDetailsCancel", "room_Results")
    game.send("tap ToolbarResultOffline", "wait 3")
    w.shot("results-local")
    game.send("tap ToolbarResultOnline", "wait 3")
    game.wait_for("Waiting", lambda v: v == "0")
    game.send("tap ToolbarResultGameType4", "wait 3")
    game.wait_for("Waiting", lambda v: v == "0")
    w.shot("results-online-type4")
    w.to("ResultTableDetails 0", "room_ResultsDetails")
    check_details_total(w, "results-details-type4")
    w.to("ToolbarBestDetailsCancel", "room_Results")
    drag_to_end(game)
    w.shot("results-online-end", settle=60)
    game.send("tap ToolbarResultGameType1", "wait 3")
    game.wait_for("Waiting", lambda v: v == "0")
    w.to("ToolbarResultRank", "room_Rank")
    game.wait_for("Waiting", lambda v: v == "0")
    w.shot("rank")
    drag_to_end(game)
    w.shot("rank-end", settle=60)
    game.send("press 360 400", "move 360 700", "move 360 1000", "move 360 1250",
              "release 360 1250", "wait 2")
    for _ in range(12):
        game.send("press 360 320", "move 360 700", "move 360 1000", "move 360 1250",
                  "release 360 1250", "wait 2")
    game.send("wait 60")
    game.send("tap RankTableDetails 0", "wait 3")
    w.shot("rank-details")
    w.to("ToolbarRankCancel", "room_Results")
    w.to("ToolbarResultStars", "room_Stars")
    game.wait_for("Waiting", lambda v: v == "0")
    w.shot("stars")
    w.to("ToolbarStarsCancel", "room_Results")
    w.to("ToolbarResultProgress", "room_Progress")
    game.wait_for("ProgressOnline", lambda v: v == "2")
    w.shot("progress")
    game.send("key Escape", "wait 3")
    expect(game.value("room") == "room_Results", "back from the progress screen")
    w.to("ToolbarResultCancel", "room_Game")
    # news, the player and the experience rules
    game.wait_for("MessagesVersionNew", lambda v: v != "0")
    w.to("ToolbarMessageS", "room_Messages")
    w.shot("news")
    w.to("MessagesBack", "room_Game")
    w.to("ToolbarPlayerName", "room_Player")
    w.shot("player")
    w.to("PlayerXPInfo", "room_InfoXP")
    w.shot("experience")
    game.quit()


def case_events(zubrel, service, work, out, lang):
    server = service.proc.args[0]
    now = datetime.datetime.now(datetime.timezone.utc).replace(second=0, microsecond=0)

    def minute(t):
        return t.strftime("%Y-%m-%dT%H:%M")

    for name, kind in (("Winter cup of the longest players", "1"), ("Spring cup", "4")):
        subprocess.run([server, "admin", "--db", os.path.join(work, "z.db"), "tournament", "add",
                        "--name", name, "--type", kind,
                        "--active-from", minute(now - datetime.timedelta(hours=1)),
                        "--active-to", minute(now + datetime.timedelta(days=1)),
                        "--begin", minute(now - datetime.timedelta(minutes=1)),
                        "--end", minute(now + datetime.timedelta(days=1)),
                        "--games", "2", "--value", "10"],
                       check=True, capture_output=True, text=True)
    game = start(zubrel, service, work, lang, seed=8)
    w = Walk(game, out, lang)
    register(game, LONG_NAME, "pw")
    close_notices(game)
    w.to("WellcomeButtonGamePlay", "room_Game")
    game.wait_for("TournamentsCount", lambda v: v == "2")
    game.send("tap ToolbarMenu", "wait 12")
    w.shot("events")
    game.send("tap ToolbarBackgroundEventOne", "wait 2")
    expect(game.value("room") == "room_Tournament", "an events row opens the tournament")
    game.wait_for("Waiting", lambda v: v == "0")
    w.shot("tournament")
    game.send("tap ToolbarTournamentJoin")
    game.wait_for("TournamentPlayerStatus", lambda v: v == "1")
    w.shot("tournament-joined")
    w.to("ToolbarTournamentCancel", "room_Game")
    # the tournament joined is the first row's, the active one; the spring cup is of type 4
    joined = game.value("TournamentName").split(",")[int(game.value("TournamentAI"))]
    game.send(f"tap ToolbarGameNewN{4 if joined == 'Spring cup' else 1}", "wait 2")
    expect(game.value("DialogMessage") == "1", "a new game offers the tournament game")
    w.shot("tournament-dialog")
    game.quit()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--zubrel", required=True)
    ap.add_argument("--server", required=True)
    ap.add_argument("--check", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--allow-condensed", action="store_true")
    ap.add_argument("--seed-tool", help="zubrel-seed, to fill the service's store first")
    ap.add_argument("case")
    ap.add_argument("lang", choices=["EN", "SL"])
    a = ap.parse_args()
    out = os.path.join(a.out, a.case)
    for old in glob.glob(os.path.join(out, f"*-{a.lang}*")):
        os.remove(old)
    os.makedirs(out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="zubrel-walk-")
    if a.seed_tool and a.case == "screens":  # the game screen shows no lists
        subprocess.run([a.seed_tool, "--db", os.path.join(work, "z.db"), "--games", "12000",
                        "--players", "300", "--names", "long"], check=True,
                       stderr=subprocess.DEVNULL)
    service = Service(a.server, work)
    try:
        globals()["case_" + a.case](a.zubrel, service, work, out, a.lang)
    finally:
        service.stop()
        shutil.rmtree(work, ignore_errors=True)
    reports = sorted(glob.glob(os.path.join(out, f"*-{a.lang}.tsv")))
    expect(reports, "the walk wrote its reports")
    cmd = [a.check] + (["--allow-condensed"] if a.allow_condensed else [])
    # the player's own name may be cut in the toolbar's and the settings' fixed cells
    for name in (LONG_NAME, PREVIEW):
        cmd += ["--cut-name", name]
    cmd += [os.path.join(out, f"contrast-{a.lang}.txt")] + reports
    sys.exit(subprocess.run(cmd).returncode)


if __name__ == "__main__":
    main()
