#pragma once
#include "core/App.h"

namespace zubrel {

// Adds the player block to the game screen's toolbar strip: level frame and number, the
// player's name and the progress bar towards the next level.
void registerToolbarPlayer(App& app);

}  // namespace zubrel
