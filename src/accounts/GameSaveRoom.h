#pragma once
// The save-game screen: the result, the player who will own it, the other players of the
// device, and Save.
#include "core/App.h"

namespace zubrel {

// Where the player rows, their panel and the Login and Register buttons stand.
struct GameSaveLayout {
    static constexpr float kRowsTop = 700;
    static constexpr float kRowH = 54;
    static constexpr float kRegisterAlone = 678;
    static constexpr float kLoginBelowRegister = 76;
};

void registerGameSaveRoom(App& app);

namespace accounts {

// Lays the player rows out again: row i shows when place i-1 is filled; the Register and
// Login buttons follow the last row and the panel stretches to the rows.
void layOutSaveRows(App& app);

}  // namespace accounts

// The Save button's action: stores the game once and returns to the finished table.
void gameSaveSave(App& app);

}  // namespace zubrel
