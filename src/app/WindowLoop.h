#pragma once
#include "core/App.h"
#include "platform/sdl/SdlCanvas.h"

namespace zubrel {

// Runs the game in its window at 60 frames a second until it ends.
void runWindow(App& app, SdlCanvas& canvas);

}  // namespace zubrel
