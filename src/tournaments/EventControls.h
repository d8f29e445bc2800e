#pragma once
// The game screen's ways to the tournaments: the toolbar's event button, the menu's
// tournament entry and the events panel beside the menu.
#include "core/App.h"

namespace zubrel {

namespace tournaments {

// Opens the tournament screen on the active tournament plus offset, as the event
// controls do; nothing while a dialog is open or the dice roll.
bool openFromGame(App& app, int offset);

void drawEventText(App& app, Canvas& canvas, int row, float x, float y);
void drawEventGameType(App& app, Canvas& canvas, int row, float x, float y);
void setEventIcon(App& app, Control& icon, int row);

}  // namespace tournaments

void addEventControls(App& app, Engine& engine);

}  // namespace zubrel
