#pragma once
// The results list screen: the local or online list of a game type as ranked rows.
#include "core/App.h"

namespace zubrel {

void registerResultsRoom(App& app);

}  // namespace zubrel
