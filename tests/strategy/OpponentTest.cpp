#include <gtest/gtest.h>

#include "strategy/Opponent.h"
#include "strategy/Simulator.h"

namespace zubrel::strategy {
namespace {

// The three strengths rank as their names say over the same dice: greedy play, the engine
// with its slips, and the engine itself. The seeds fix every game.
TEST(OpponentTest, TheStrengthsRankOverTheSameGames) {
    const ColumnValues optional =
        ColumnValues::load(ZUBREL_OPTIONAL_VALUES, RuleSet::game(), Order::Free);
    ASSERT_TRUE(optional.loaded()) << ZUBREL_OPTIONAL_VALUES;
    const Strategy engine(ColumnTables::make(optional));
    const Strategy greedy = Strategy::greedy();
    auto mean = [](const Strategy& s, Strength strength) {
        constexpr int kGames = 200;
        double sum = 0;
        for (int i = 0; i < kGames; ++i) {
            std::mt19937 rng(1000 + i);
            sum += playGame(
                s, 1, rng,
                [strength](const std::vector<Action>& c, std::mt19937& r) -> const Action& {
                    return opponentPick(strength, c, r);
                });
        }
        return sum / kGames;
    };
    const double g = mean(greedy, Strength::Greedy);
    const double good = mean(engine, Strength::Good);
    const double best = mean(engine, Strength::Best);
    // 232, 251 and 290 over 10,000 games; a game's spread is about 50 points
    EXPECT_LT(g + 8, good) << "greedy " << g << ", good " << good;
    EXPECT_LT(good + 15, best) << "good " << good << ", best " << best;
}

}  // namespace
}  // namespace zubrel::strategy
