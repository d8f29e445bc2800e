#pragma once
#include <functional>
#include <memory>

#include "core/App.h"

namespace zubrel {

// The game screen, room_Game.
void registerGameRoom(App& app);
inline constexpr int kPlanets = 200;

// Controls of the game screen, in the order the screen makes them: the backgrounds and the
// table (still), those in front of them that draw from the state alone (the dice, the roll
// button, the total, the new-game and undo controls), then, once the game is set up, the
// planet field (still), drawn from the generator given.
using AddControl = std::function<void(std::unique_ptr<Control>)>;
void makeGameTable(App& app, const AddControl& add);
void makeGameFront(App& app, const AddControl& add);
void makePlanetField(App& app, Random& random, const AddControl& add);

}  // namespace zubrel
