#pragma once
// The six help screens: the main page, rolling the dice, scoring the table, the columns,
// the rows and one row's details.
#include "core/App.h"

namespace zubrel {

void registerHelpRooms(App& app);
// The main page's return control: the game screen with its game, or the welcome screen.
void helpMainLeave(App& app);

}  // namespace zubrel
