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

namespace game {

bool isComplete(const App& app);
void start(App& app);

}  // namespace game

// The state of a new game, what game::start sets up before it tells the features.
void setUpNewGame(App& app);

namespace game {

void updateCellControls(App& app);

}  // namespace game

// What game::updateCellControls does, on the controls that find names: the Down,
// Up and Mark columns and their pieces are shown only in a type 4 game.
using FindControls = std::function<std::vector<Control*>(const std::string&)>;
void showPartsOfGameType(const App& app, const FindControls& find);

namespace game {

// A tap on cell (column, row): an entry, an announcement or nothing. The open menu and
// the in-screen dialogs stand over the table: their taps never come here.
void tapCell(App& app, int column, int row);
void undo(App& app);
void openSaveDialog(App& app);
// The end timer dies when the screen is left in the two frames after the last entry: a
// complete game that was never offered for saving is offered when the screen is shown.
void offerMissedSave(App& app);
// A new-game control of this type: asks first during a tournament game.
void newGameOfType(App& app, int type);
// "Quit" of the question "Quit tournament game?" asked by a new-game control: the
// tournament game is left unsaved and an ordinary game of the asked type starts.
void quitTournamentAndStart(App& app);
// "Just for fun" of the dialog "New game for ...".
void playJustForFun(App& app);

}  // namespace game

}  // namespace zubrel
