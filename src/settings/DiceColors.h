#pragma once
// The two dice colour systems: one colour for every die, or one colour per face value.
#include "core/App.h"

namespace zubrel {

inline constexpr int kDiceColours = 12;

namespace settings {

// Makes the system in effect and copies its colours into DiceColor; both sets are kept.
void setDiceColorSystem(App& app, int system);
// Gives the open picker colour k (1..12) and selects the system that picker belongs to.
void setDiceColor(App& app, int colour);

}  // namespace settings

}  // namespace zubrel
