#pragma once
// "Zubrel.mes": the news messages held on the device and the version the player last opened.
#include "core/App.h"

namespace zubrel {

inline constexpr const char* kNewsFile = "Zubrel.mes";

// Reads the file into the state; missing numbers read as 0, missing texts as "".
void script_MessagesLoadLocal(App& app);
// Replaces the file with the state's messages, in one step: a failed write keeps the old file.
void script_MessagesSaveLocal(App& app);

}  // namespace zubrel
