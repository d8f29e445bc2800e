#pragma once
// The result details screen: one stored game of the list shown, its place, player, date,
// score and whole table, with steps to its neighbours in the list.
#include "core/App.h"

namespace zubrel {

void registerResultsDetailsRoom(App& app);

namespace results {

// Arranges the table for GameTypeForResult: one column for type 1, four for type 4.
void arrangeDetails(App& app);

}  // namespace results

}  // namespace zubrel
