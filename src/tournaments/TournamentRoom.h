#pragma once
// The tournament screen: one tournament of the list with its data, the player's place in
// it and its standings.
#include "core/App.h"

namespace zubrel {

void registerTournamentRoom(App& app);

namespace tournaments {

// The standings of TournamentI; none without a network.
void loadStandings(App& app);

}  // namespace tournaments

}  // namespace zubrel
