#pragma once
#include <vector>

#include "core/App.h"

namespace zubrel {

// One frame of the game, the same for the window and the script driver.
void runFrame(App& app, const std::vector<InputEvent>& input);

}  // namespace zubrel
