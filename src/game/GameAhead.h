#pragma once
#include "core/App.h"

namespace zubrel {

// Asks the canvas to paint, in the frames before the game screen is shown, every picture
// that screen draws at its own size with the settings in use: the theme's backgrounds and
// cells, the roll button, the dice in their colours, the table's icons, the toolbar and
// the planets in every size.
void prepareGameScreen(App& app);
// Asks the engine to compose ahead the picture of the still controls at the back of the
// game screen as its first frame will draw them when it is entered with GameStart at
// gameStart from here: the game it will set up, the planet field its reseed will draw.
void prepareGameBackdrop(App& app, int gameStart);

}  // namespace zubrel
