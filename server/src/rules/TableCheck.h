#pragma once

#include "model/Game.h"

namespace zubrel::server {

// True when a finished game of its type could have produced this table: every played
// column complete with scores the dice allow, every sum adding up, the unplayed columns
// empty, and the result equal to the column totals.
bool isPossibleGame(const GameRecord& game);

}  // namespace zubrel::server
