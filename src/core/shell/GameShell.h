#pragma once
// The toolbar strip of the game screen, the menu button and the sliding menu.
#include "core/App.h"

namespace zubrel {

void registerGameShell(App& app);

}  // namespace zubrel
