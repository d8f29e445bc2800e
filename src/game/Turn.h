#pragma once
// The moves of a turn: entries, announcements, undo, new games and the game's end.
#include <functional>
#include <string>
#include <vector>

#include "core/App.h"

namespace zubrel {

// The cell controls' timer that ends the game.
inline constexpr int kTimerGameEnd = 0;
inline constexpr int kGameEndFrames = 2;

bool script_GameComplete(const App& app);
void script_GameStart(App& app);
// The state of a new game, what script_GameStart sets up before it tells the features.
void setUpNewGame(App& app);
void script_TabelaButtonEnableDisable(App& app);
// What script_TabelaButtonEnableDisable does, on the controls that find names: the Down,
// Up and Mark columns and their pieces are shown only in a type 4 game.
using FindControls = std::function<std::vector<Control*>(const std::string&)>;
void showPartsOfGameType(const App& app, const FindControls& find);
// A tap on cell (column, row): an entry, an announcement or nothing. The open menu and
// the in-screen dialogs stand over the table: their taps never come here.
void script_TabelaCalc(App& app, int column, int row);
void script_GameUndo(App& app);
void script_GameSaveDialogOpen(App& app);
// The end timer dies when the screen is left in the two frames after the last entry: a
// complete game that was never offered for saving is offered when the screen is shown.
void script_GameSaveOfferMissed(App& app);
// A new-game control of this type: asks first during a tournament game.
void script_GameNewType(App& app, int type);
// "Quit" of the question "Quit tournament game?" asked by a new-game control: the
// tournament game is left unsaved and an ordinary game of the asked type starts.
void script_GameQuitTournamentAndStart(App& app);
// "Just for fun" of the dialog "New game for ...".
void script_GameJustForFun(App& app);

}  // namespace zubrel
