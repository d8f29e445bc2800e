#pragma once
#include "core/App.h"

namespace zubrel {

// The game screen, room_Game.
void registerGameRoom(App& app);
inline constexpr int kPlanets = 200;

}  // namespace zubrel
