#pragma once
// The monthly rank screen, opened from the online results list.
#include "core/App.h"

namespace zubrel {

void registerRankRoom(App& app);

}  // namespace zubrel
