#pragma once
// A duel against the computer: both sides play a game of one type in turns, an entry
// each, on tables of their own. The board whose turn it is stands in GameState, where the
// game screen draws and plays it; the other waits in DuelState. A duel is never kept,
// saved nor sent.
#include "core/App.h"

namespace zubrel {

// Frames each of the computer's steps stays on the screen (0.7 s), and the pause between
// the player's entry and the computer's first roll.
inline constexpr int kDuelStepFrames = 42;
inline constexpr int kDuelHandOverFrames = 40;

namespace game {

// A duel is under way: the tables are not yet both full.
bool duelRunning(const App& app);
// Opens the choice of a duel's type and strength, or says why not now.
void openDuelChoice(App& app);
// A new game of this type for both sides; the player begins.
void beginDuel(App& app, int gameType, int strength);
// The other side's board comes onto the screen, and the turn passes to that side.
void swapDuelBoards(App& app);
// The totals and entries of both sides, for the score panel and the driver.
void tallyDuel(App& app);
// The last entry of the computer: both totals stand side by side.
void finishDuel(App& app);
// Whether the game may end now: not while a duel is under way, unless the player said
// so; it asks, and ends on a Yes.
bool duelMayQuit(App& app);
// What the strengths are called.
const char* duelStrengthName(const App& app, int strength);

}  // namespace game

}  // namespace zubrel
