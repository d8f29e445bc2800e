#pragma once
#include "core/App.h"

namespace zubrel {

// Asks the canvas to paint, in the frames before the game screen is shown, every picture
// that screen draws at its own size with the settings in use: the theme's backgrounds and
// cells, the roll button, the dice in their colours, the table's icons, the toolbar and
// the planets in every size.
void prepareGameScreen(App& app);

}  // namespace zubrel
