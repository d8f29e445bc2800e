#pragma once
#include <functional>
#include <memory>

#include "core/App.h"

namespace zubrel {

// The game screen, room_Game.
void registerGameRoom(App& app);
inline constexpr int kPlanets = 200;

// The still controls at the back of the game screen, in the order the screen makes them:
// the backgrounds and the table, then (once the game is set up) the planet field, drawn
// from the generator given.
using AddControl = std::function<void(std::unique_ptr<Control>)>;
void makeGameTable(App& app, const AddControl& add);
void makePlanetField(App& app, Random& random, const AddControl& add);

}  // namespace zubrel
