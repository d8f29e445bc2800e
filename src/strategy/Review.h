#pragma once
// A look back at a game: each choice the player made against the best one in the same
// position, the costliest first.
#include <vector>

#include "strategy/Strategy.h"

namespace zubrel::strategy {

// One choice of a game: the position it was made in and what was chosen.
struct Move {
    Position before;
    Action chosen;
};

struct CostlyMove {
    Move move;
    Action best;
    double chosenExpected = 0;
    double lost = 0;  // expected points the choice cost against the best one
};

struct GameReview {
    std::vector<CostlyMove> costliest;  // at most `keep`, the costliest first
    double bestFromStart = 0;           // expected total of best play from a fresh table
};

// Choices that cost nothing are left out; so are moves the strategy cannot value.
GameReview reviewGame(const Strategy& s, int gameType, const std::vector<Move>& moves,
                      std::size_t keep = 3);

}  // namespace zubrel::strategy
