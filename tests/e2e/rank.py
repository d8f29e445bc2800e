#!/usr/bin/env python3
"""The monthly rank end to end: two players upload games, the rank screen lists them.

    rank.py --zubrel PATH --server PATH two_players_ranked
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from online import Game, expect, register, run_case  # noqa: E402


def play_and_upload(zubrel, service, work, name, seed):
    game = Game(zubrel, os.path.join(work, name), service.url, seed=seed)
    zpn = register(game, name, "pw")
    game.play_type1()
    result = int(game.value("Result"))
    game.send("tap GameSaveBSave", "wait 1")
    game.wait_for("SavedNumberRusults1", lambda v: v == "0")  # sent and acknowledged
    return game, zpn, result


def case_two_players_ranked(zubrel, service, work):
    first, _, result_a = play_and_upload(zubrel, service, work, "Ana", 7)
    first.quit()
    game, zpn_b, result_b = play_and_upload(zubrel, service, work, "Bor", 8)
    expect(result_a != result_b, "the two games differ, so the places are clear")
    game.send("tap ToolbarMenu", "wait 12", "tap ToolbarGameBest", "wait 2")
    game.wait_for("DBSavedNumberRusults1", lambda v: v == "2")
    game.send("tap ToolbarResultRank", "wait 2")
    expect(game.value("room") == "room_Rank", "the results screen's rank control opens the rank")
    expect(game.value("GameTypeForRank") == "1", "for the type shown on the results screen")
    game.wait_for("DBRankNumberRusults1", lambda v: v == "2")
    state = game.dump("DBRankName1", "DBRankPSUM1")
    names = state["DBRankName1"].split(",")[:2]
    sums = [int(v) for v in state["DBRankPSUM1"].split(",")[:2]]
    winner = "Ana" if result_a > result_b else "Bor"
    loser = "Bor" if winner == "Ana" else "Ana"
    expect(names == [winner, loser], "the better game's player first")
    expect(sums == [200, 150], "with the points of places 1 and 2 this month")
    game.send("wait 1", f"screenshot {work}/rank-list.png")
    game.send("tap RankTableDetails 0", "wait 2")
    expect(game.value("RankDetailsShow") == "0", "a row's details open")
    game.send(f"screenshot {work}/rank-details.png", "tap ToolbarRankGameType4")
    game.wait_for("DBRankNumberRusults4", lambda v: v == "0")
    expect(game.value("RankDetailsShow") == "-1", "another type closes the details")
    game.send("tap ToolbarRankCancel", "wait 2")
    expect(game.value("room") == "room_Results", "and the way back leads to the results")
    game.quit()


if __name__ == "__main__":
    run_case(globals())
