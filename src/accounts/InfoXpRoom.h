#pragma once
#include "core/App.h"

namespace zubrel {

// The XP rules screen: how a player earns XP for games and for places. The service applies
// the rules; this screen only tells them.
void registerInfoXpRoom(App& app);

namespace accounts {

// XP for place p (1-based) of the monthly scale of game type 4; the other columns are a
// half (monthly, type 1), a quarter (events, type 4) and an eighth (events, type 1) of it,
// each rounded to the nearest whole number, halves upward.
int placeXp(int place, int divisor);

}  // namespace accounts

}  // namespace zubrel
