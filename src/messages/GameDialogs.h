#pragma once
// The in-screen dialogs of the game screen and their shade.
#include "core/App.h"

namespace zubrel {

void registerGameDialogs(App& app);

}  // namespace zubrel
