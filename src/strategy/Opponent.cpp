/*
 * Picks the computer's move. Greedy and Best take the first choice; Good adds fresh random noise
 * to the expected points of the first kGoodWeighed choices and takes the highest, drawing from the
 * caller's rng.
 */
#include "strategy/Opponent.h"

namespace zubrel::strategy {

const Action& opponentPick(Strength strength, const std::vector<Action>& choices,
                           std::mt19937& rng) {
    if (strength != Strength::Good || choices.size() < 2) return choices.front();
    std::normal_distribution<double> slip(0.0, kGoodSlip);
    const Action* pick = &choices.front();
    double best = pick->expected + slip(rng);
    for (std::size_t i = 1; i < choices.size() && i < kGoodWeighed; ++i) {
        const double seen = choices[i].expected + slip(rng);
        if (seen > best) {
            best = seen;
            pick = &choices[i];
        }
    }
    return *pick;
}

}  // namespace zubrel::strategy
