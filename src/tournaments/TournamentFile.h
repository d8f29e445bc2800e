#pragma once
// "Zubrel.tou": the tournament list as the service last sent it, for the next start-up.
#include "core/App.h"

namespace zubrel {

inline constexpr const char* kTournamentFile = "Zubrel.tou";

namespace tournaments {

// Reads the list; missing numbers read as 0, a missing name as "", a count beyond the
// list's capacity as the capacity.
void loadLocal(App& app);
// Replaces the file with the whole list in one step: no record of a longer list survives,
// and a failed write keeps the old file.
void saveLocal(App& app);

}  // namespace tournaments

}  // namespace zubrel
