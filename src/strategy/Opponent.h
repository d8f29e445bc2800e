#pragma once
// The computer as an opponent: which of the choices open now it takes, by its strength.
#include <random>
#include <vector>

#include "strategy/Strategy.h"

namespace zubrel::strategy {

enum class Strength { Greedy = 0, Good = 1, Best = 2 };

// How far the good strength's judgement strays: the expected totals of the few best
// choices are blurred by noise of this spread (points) before the highest is taken, so
// that close calls go either way while a choice that throws many points away is seldom
// made. Among the hundreds of holds of a roll, blurring them all would pick nearly at
// random; only the best few are weighed.
inline constexpr double kGoodSlip = 6.0;
inline constexpr std::size_t kGoodWeighed = 3;

// The computer's choice among the choices of the strategy that plays this strength (the
// greedy baseline for Greedy, the engine for the others), best first as that strategy
// gives them. choices must not be empty.
const Action& opponentPick(Strength strength, const std::vector<Action>& choices,
                           std::mt19937& rng);

}  // namespace zubrel::strategy
