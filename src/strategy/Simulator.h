#pragma once
// Whole games played by a strategy away from the screen, for measuring strategies: the
// table moves as the game's turn flow moves it, scored by the game's rules.
#include <functional>
#include <random>

#include "strategy/Strategy.h"

namespace zubrel::strategy {

// A fresh table of a game of this type, every cell coded as a new game codes it.
Position newGame(int gameType);
// Plays a choice on the position. Returns false when the choice is not allowed.
bool play(Position& p, const Action& a, std::mt19937& rng);
// The game's total: the columns' Total sums.
int total(const Position& p);
bool finished(const Position& p);

// Picks one of the choices (best first); the plain engine takes the first.
using Pick = std::function<const Action&(const std::vector<Action>&, std::mt19937&)>;
// Plays a whole game from a fresh table and returns its total.
int playGame(const Strategy& s, int gameType, std::mt19937& rng, const Pick& pick = {});

}  // namespace zubrel::strategy
