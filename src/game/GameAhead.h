#pragma once
#include "core/App.h"

namespace zubrel {

// Asks the canvas to paint, in the frames before the game screen is shown, every picture
// that screen draws at its own size with the settings in use: the theme's backgrounds and
// cells, the roll button, the dice in their colours, the table's icons, the toolbar and
// the planets in every size.
void prepareGameScreen(App& app);
// Asks the engine to compose ahead the game screen's first frame as it will be drawn when
// the screen is entered with GameStart at gameStart from here: the game it will set up, the
// planet field its reseed will draw; the picture of its still back, and over it the game's
// own controls in front and those the screen's extensions foresee (the toolbar's).
void prepareGameBackdrop(App& app, int gameStart);

}  // namespace zubrel
