#pragma once
// The score the dice on the table would give a cell, drawn faintly while the player
// chooses where to enter them when the setting asks for it. Nothing of it is entered.
#include <optional>

#include "core/App.h"

namespace zubrel {

namespace game {

// The score an entry at (column, row) would take with the dice now; nothing while the
// setting is off or the cell cannot take the dice now (an announceable Mark cell
// included, until it is announced).
std::optional<int> scorePreview(App& app, int column, int row);

}  // namespace game

}  // namespace zubrel
