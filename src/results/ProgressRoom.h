#pragma once
// The progress screen: the current player's results of one game type as a line over
// time with the running average and the best game, and as bars of result bands.
#include "core/App.h"

namespace zubrel {

void registerProgressRoom(App& app);

}  // namespace zubrel
