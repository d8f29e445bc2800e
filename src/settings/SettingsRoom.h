#pragma once
// The settings screen: the players of the device, login and registration, layout, table
// theme, dice colours and language. Every change shows at once; Back writes the file.
#include "core/App.h"

namespace zubrel {

void registerSettingsRoom(App& app);
// The back control: writes the settings and returns to where the screen was opened from.
void settingsLeave(App& app);

}  // namespace zubrel
