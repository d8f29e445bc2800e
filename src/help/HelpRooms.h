#pragma once
// The seven help screens: the main page, rolling the dice, scoring the table, the columns,
// the rows, one row's details, and the hint, the review and the duel.
#include "core/App.h"

namespace zubrel {

void registerHelpRooms(App& app);
// The main page's return control: the game screen with its game, or the welcome screen.
void helpMainLeave(App& app);

}  // namespace zubrel
