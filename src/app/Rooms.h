#pragma once
#include "core/App.h"

namespace zubrel {

// Registers every screen of the game with the engine.
void registerRooms(App& app);

}  // namespace zubrel
