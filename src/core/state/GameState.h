#pragma once
#include <array>

#include "core/Fields.h"

namespace zubrel {

// The running game: table, dice, turn counters and flags.
struct GameState {
    int NumberDice = 5;
    int MainTableColumnsNumber = 4;
    int MainTableRowsNumber = 17;
    int MainTableRowsEnter = 13;
    int GameType = 4;
    int GameStart = 1;
    int GameTypeIfStart = 4;

    std::array<std::array<int, 17>, 4> MainTable{};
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
    int NumberRolls = 0;
    int NumberRollsBackup = 0;
    int DiceRolling = 0;

    int SaveGameDBEnable = 0;
    int GameSaveWindow = 0;

    void describe(Fields& f) const {
        f.add("NumberDice", NumberDice);
        f.add("MainTableColumnsNumber", MainTableColumnsNumber);
        f.add("MainTableRowsNumber", MainTableRowsNumber);
        f.add("MainTableRowsEnter", MainTableRowsEnter);
        f.add("GameType", GameType);
        f.add("GameStart", GameStart);
        f.add("GameTypeIfStart", GameTypeIfStart);
        f.add("MainTable", MainTable);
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
        f.add("NumberRolls", NumberRolls);
        f.add("NumberRollsBackup", NumberRollsBackup);
        f.add("DiceRolling", DiceRolling);
        f.add("SaveGameDBEnable", SaveGameDBEnable);
        f.add("GameSaveWindow", GameSaveWindow);
    }
};

}  // namespace zubrel
