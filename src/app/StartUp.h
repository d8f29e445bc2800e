#pragma once
#include "core/App.h"

namespace zubrel {

// Once per run, as the intro opens: the state's start values, the files of earlier runs
// read (or the settings file made on the first run), the request slots cleared, and an
// upload pass for the games left unsent.
void startUp(App& app);

}  // namespace zubrel
