#include <gtest/gtest.h>

#include <cmath>

#include "rules/Rules.h"
#include "strategy/Review.h"
#include "strategy/Simulator.h"

namespace zubrel::strategy {
namespace {

std::shared_ptr<const ColumnTables> tables() {
    static const std::shared_ptr<const ColumnTables> t = ColumnTables::make(
        ColumnValues::load(ZUBREL_OPTIONAL_VALUES, RuleSet::game(), Order::Free));
    return t;
}

Position lastTurn(std::initializer_list<int> open, std::array<int, 5> dice, int rolls) {
    Position p = newGame(1);
    for (int row : kEntryRows) p.table[1][row] = 0;
    for (int row : open) p.table[1][row] = kCodeOpen;
    p.dice = dice;
    p.rolls = rolls;
    return p;
}

Action roll(std::array<bool, 5> hold) {
    Action a;
    a.hold = hold;
    return a;
}
Action enter(int row) {
    Action a;
    a.kind = Action::Kind::Enter;
    a.column = 1;
    a.row = row;
    return a;
}

TEST(ReviewTest, TheCostliestChoicesComeFirstWithWhatTheyCost) {
    const Strategy best(tables());
    // Only Zubrel left, 1 6 1 6 1: the ones kept expect 55 (11/36)^2 = 5.135, the sixes
    // chased to the end 80 (11/36)^3 = 2.28, a little more when a later roll changes target.
    Position zubrel = lastTurn({14}, {1, 6, 1, 6, 1}, 1);
    // Only Sixes and Tris left, 42 in the upper rows, 6 5 6 5 6 at the end: Tris throws away
    // the bonus.
    Position bonus = lastTurn({5, 10}, {6, 5, 6, 5, 6}, 3);
    bonus.table[1][0] = 3, bonus.table[1][1] = 6, bonus.table[1][2] = 9;
    bonus.table[1][3] = 12, bonus.table[1][4] = 12;
    const std::vector<Move> moves = {
        {zubrel, roll({false, true, false, true, false})},  // the sixes kept
        {zubrel, roll({true, false, true, false, true})},   // best: costs nothing
        {bonus, enter(10)},
        // the same two sixes kept from other dice positions are the same choice
        {lastTurn({14}, {6, 1, 1, 6, 1}, 1), roll({true, false, false, true, false})},
    };
    const GameReview all = reviewGame(best, 1, moves, 10);
    ASSERT_EQ(all.costliest.size(), 3u);
    EXPECT_NEAR(all.costliest[1].lost, all.costliest[2].lost, 1e-6);
    const GameReview r = reviewGame(best, 1, moves, 2);
    ASSERT_EQ(r.costliest.size(), 2u);
    EXPECT_EQ(r.costliest[0].best.row, 5);
    EXPECT_GT(r.costliest[0].lost, 10);
    EXPECT_GT(r.costliest[1].lost, 2.5);
    EXPECT_LT(r.costliest[1].lost, 55 * std::pow(11.0 / 36, 2) - 80 * std::pow(11.0 / 36, 3));
    EXPECT_NEAR(r.costliest[1].chosenExpected + r.costliest[1].lost, r.costliest[1].best.expected,
                1e-9);
    EXPECT_NEAR(r.bestFromStart, tables()->optional.start(), 0.05);

    // A game played as the engine plays it costs nothing.
    EXPECT_TRUE(reviewGame(best, 1, {moves[1]}).costliest.empty());
}

}  // namespace
}  // namespace zubrel::strategy
