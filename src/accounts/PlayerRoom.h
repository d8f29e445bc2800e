#pragma once
#include "core/App.h"

namespace zubrel {

// The player screen: the level, the XP towards the next level, the e-mail address and the
// password of the current player.
void registerPlayerRoom(App& app);

namespace accounts {

// Where the XP marker and the centre of the XP label stand for the current progress.
float xpStickX(const App& app);
float xpLabelX(const App& app);

}  // namespace accounts

}  // namespace zubrel
