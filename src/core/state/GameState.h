#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/Fields.h"

namespace zubrel {

// One choice of the game, for the look back at it: the position it was made in and what
// was chosen (kind 0 a roll with the dice that were held, 1 an entry, 2 an announcement).
struct GameMove {
    std::array<std::array<int, 17>, 4> table{};
    std::array<int, 5> dice{}, free{};
    int rolls = 0;
    int kind = 0;
    int column = -1, row = -1;
};

// The running game: table, dice, turn counters and flags.
struct GameState {
    int NumberDice = 5;
    int MainTableColumnsNumber = 4;
    int MainTableRowsNumber = 17;
    int MainTableRowsEnter = 13;
    int GameType = 4;
    int GameStart = 1;
    int GameTypeIfStart = 4;

    // [column][row]; values below -200 are the codes locked, open and announceable.
    std::array<std::array<int, 17>, 4> MainTable{};
    std::array<std::array<int, 17>, 4> MainTableBackup{};
    std::array<std::array<int, 17>, 4> MainTableBackupNapoved{};
    std::array<std::array<int, 17>, 4> MainTableBackupVpisPoNapovedi{};
    int Result = 0;
    int ResultBackup = 0;
    int NumberEnters = 0;
    int Napoved = 0;
    int VpisNapoved = 0;
    int UndoEnable = 0;

    std::array<int, 5> DiceTable{-1, -1, -1, -1, -1};
    std::array<int, 5> DiceTableP{-1, -1, -1, -1, -1};
    std::array<int, 5> DiceTableF{-1, -1, -1, -1, -1};
    std::array<int, 5> DiceTableRollEnable{1, 1, 1, 1, 1};
    std::array<int, 5> DiceRollFaze{-1, -1, -1, -1, -1};
    std::array<int, 5> DiceTableBackup{-1, -1, -1, -1, -1};
    std::array<int, 5> DiceTableBackupP{-1, -1, -1, -1, -1};
    std::array<int, 5> DiceTableBackupF{-1, -1, -1, -1, -1};
    std::array<int, 5> DiceTableRollEnableBackup{1, 1, 1, 1, 1};
    // How many dice show each face 1..6, recounted by each combination rule.
    std::array<int, 6> DiceCount{};
    int NumberRolls = 0;
    int NumberRollsBackup = 0;
    int DiceRolling = 0;

    // 1 once the best play was shown in this game: it stays on the device, never sent.
    int HintShown = 0;
    // What the hint panel says now, "" when it shows nothing ("#" between its lines).
    std::string HintText;
    // The choices of this game as played on this screen, undone ones taken back.
    std::vector<GameMove> Moves;
    // What the review panel says now, "" when closed ("#" between its lines).
    std::string ReviewText;
    // The row whose rule the card beside the row names shows, -1 when none; held while a
    // long press opened it, and the release closes it.
    int RuleCard = -1;
    bool RuleCardHeld = false;
    void logMove(int kind, int column, int row) {
        Moves.push_back(
            {MainTable, DiceTable, DiceTableRollEnable, NumberRolls, kind, column, row});
    }

    int SaveGameDBEnable = 0;
    int GameSaveWindow = 0;
    // 1 once the finished game is in the local list: its running-game file is done with.
    int GameSaved = 0;
    // Games set up so far in this run, so that what a screen shows of one game (the key
    // frame) can tell when the next has begun.
    int GamesSetUp = 0;

    void describe(Fields& f) const {
        f.add("NumberDice", NumberDice);
        f.add("MainTableColumnsNumber", MainTableColumnsNumber);
        f.add("MainTableRowsNumber", MainTableRowsNumber);
        f.add("MainTableRowsEnter", MainTableRowsEnter);
        f.add("GameType", GameType);
        f.add("GameStart", GameStart);
        f.add("GameTypeIfStart", GameTypeIfStart);
        f.add("MainTable", MainTable);
        f.add("MainTableBackup", MainTableBackup);
        f.add("MainTableBackupNapoved", MainTableBackupNapoved);
        f.add("MainTableBackupVpisPoNapovedi", MainTableBackupVpisPoNapovedi);
        f.add("Result", Result);
        f.add("ResultBackup", ResultBackup);
        f.add("NumberEnters", NumberEnters);
        f.add("Napoved", Napoved);
        f.add("VpisNapoved", VpisNapoved);
        f.add("UndoEnable", UndoEnable);
        f.add("DiceTable", DiceTable);
        f.add("DiceTableP", DiceTableP);
        f.add("DiceTableF", DiceTableF);
        f.add("DiceTableRollEnable", DiceTableRollEnable);
        f.add("DiceRollFaze", DiceRollFaze);
        f.add("DiceTableBackup", DiceTableBackup);
        f.add("DiceTableBackupP", DiceTableBackupP);
        f.add("DiceTableBackupF", DiceTableBackupF);
        f.add("DiceTableRollEnableBackup", DiceTableRollEnableBackup);
        f.add("DiceCount", DiceCount);
        f.add("NumberRolls", NumberRolls);
        f.add("NumberRollsBackup", NumberRollsBackup);
        f.add("DiceRolling", DiceRolling);
        f.add("HintShown", HintShown);
        f.add("HintText", HintText);
        f.add("ReviewText", ReviewText);
        f.add("RuleCard", RuleCard);
        f.add("SaveGameDBEnable", SaveGameDBEnable);
        f.add("GameSaveWindow", GameSaveWindow);
        f.add("GameSaved", GameSaved);
    }
};

}  // namespace zubrel
