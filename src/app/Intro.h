#pragma once
#include "core/App.h"
#include "core/Rooms.h"

namespace zubrel {

// The first screen: its one control runs the start-up (StartUp.h) when it is created and
// stays for the whole run, so the answers meant for it are heard on every screen.
void registerIntro(App& app);
// The room the intro opens.
inline constexpr const char* kRoomAfterIntro = rooms::welcome;

}  // namespace zubrel
