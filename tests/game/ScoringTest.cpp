#include <gtest/gtest.h>

#include "game/Scoring.h"
#include "game/Table.h"
#include "support/TestApp.h"

namespace zubrel {
namespace {

struct ScoringTest : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    GameState& g = t.app.game;
    void SetUp() override { game::resetTable(app); }
    void enter(int column, int row, std::array<int, 5> dice) {
        g.DiceTable = dice;
        game::scoreRow(app, column, row);
    }
};

TEST_F(ScoringTest, EachRowScoresItsRule) {
    struct Case {
        int row;
        std::array<int, 5> dice;
        int score;
    };
    const Case cases[] = {
        {5, {6, 6, 6, 2, 6}, 24}, {0, {2, 3, 4, 5, 6}, 0},   {2, {3, 1, 3, 3, 5}, 9},
        {7, {6, 6, 5, 6, 5}, 28}, {8, {1, 2, 1, 3, 2}, 9},   {10, {4, 4, 4, 4, 2}, 22},
        {10, {1, 2, 3, 4, 4}, 0}, {10, {6, 6, 6, 6, 6}, 28}, {13, {3, 3, 3, 3, 3}, 52},
        {13, {3, 3, 3, 2, 2}, 0}, {14, {1, 1, 1, 1, 1}, 55}, {14, {6, 6, 6, 6, 6}, 80},
        {14, {6, 6, 6, 6, 5}, 0}, {12, {6, 6, 6, 5, 5}, 58}, {12, {2, 2, 5, 5, 6}, 0},
        {12, {4, 4, 4, 4, 4}, 0}, {11, {5, 4, 3, 2, 1}, 35}, {11, {2, 3, 4, 5, 6}, 40},
        {11, {1, 2, 3, 4, 6}, 0}, {11, {2, 2, 3, 4, 5}, 0},
    };
    for (const Case& c : cases) {
        game::resetTable(app);
        enter(1, c.row, c.dice);
        EXPECT_EQ(g.MainTable[1][c.row], c.score) << "row " << c.row;
        // Maximum and Minimum count only through the Second sum
        const int total = (c.row == 7 || c.row == 8) ? 0 : c.score;
        EXPECT_EQ(g.MainTable[1][16], total) << "row " << c.row;
        EXPECT_EQ(g.Result, total) << "row " << c.row;
    }
}

TEST_F(ScoringTest, FirstSumBonusAtSixty) {
    for (auto [ones, sum] : {std::pair{3, 90}, {2, 59}}) {
        game::resetTable(app);
        auto& col = g.MainTable[1];
        col[0] = ones;
        col[1] = 6;
        col[2] = 6;
        col[3] = 12;
        col[4] = 15;
        enter(1, 5, {6, 6, 6, 1, 2});
        EXPECT_EQ(col[6], sum);
        EXPECT_EQ(g.Result, sum);
    }
}

TEST_F(ScoringTest, SecondSumWaitsForOnesMaxAndMinAndMayBeNegative) {
    enter(1, 7, {2, 2, 2, 2, 2});
    EXPECT_EQ(g.MainTable[1][9], kCodeOpen);  // Ones and Minimum still missing
    enter(1, 8, {5, 5, 5, 5, 5});
    EXPECT_EQ(g.MainTable[1][9], kCodeOpen);
    EXPECT_EQ(g.Result, 0);
    enter(1, 0, {1, 1, 1, 6, 6});
    EXPECT_EQ(g.MainTable[1][9], -45);
    EXPECT_EQ(g.MainTable[1][6], 3);
    EXPECT_EQ(g.MainTable[1][16], -42);
    EXPECT_EQ(g.Result, -42);

    game::resetTable(app);
    g.MainTable[1][0] = 3;
    g.MainTable[1][8] = 9;
    enter(1, 7, {6, 6, 5, 6, 5});
    EXPECT_EQ(g.MainTable[1][9], 57);
}

TEST_F(ScoringTest, LargestColumnIs530AndResultAddsColumns) {
    for (int r = 0; r <= 5; ++r) {
        const int f = r + 1;
        enter(0, r, {f, f, f, f, f});
    }
    enter(0, 0, {1, 1, 1, 1, 1});
    enter(0, 7, {6, 6, 6, 6, 6});
    enter(0, 8, {1, 1, 1, 1, 1});
    enter(0, 10, {6, 6, 6, 1, 2});
    enter(0, 11, {2, 3, 4, 5, 6});
    enter(0, 12, {6, 6, 6, 5, 5});
    enter(0, 13, {6, 6, 6, 6, 1});
    enter(0, 14, {6, 6, 6, 6, 6});
    EXPECT_EQ(g.MainTable[0][6], 135);
    EXPECT_EQ(g.MainTable[0][9], 125);
    EXPECT_EQ(g.MainTable[0][15], 270);
    EXPECT_EQ(g.MainTable[0][16], 530);
    enter(2, 14, {2, 2, 2, 2, 2});
    EXPECT_EQ(g.Result, 530 + 60);
}

}  // namespace
}  // namespace zubrel
