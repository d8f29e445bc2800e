#include <gtest/gtest.h>

#include <vector>

#include "rules/Experience.h"

namespace zubrel::server {
namespace {

TEST(Experience, GameXpFollowsTheResultBands) {
    struct Case {
        int type, result, xp;
    } cases[] = {
        {4, 999, 0},    {4, 1000, 4}, {4, 1099, 4}, {4, 1100, 8}, {4, 1599, 128}, {4, 1600, 256},
        {4, 2120, 256}, {4, -50, 0},  {1, 229, 0},  {1, 230, 1},  {1, 269, 1},    {1, 270, 2},
        {1, 429, 16},   {1, 469, 32}, {1, 470, 64}, {1, 530, 64},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gameXp(c.type, c.result), c.xp) << c.type << " " << c.result;
}

// A day's games in the order they arrive, and the three best kept after each.
TEST(Experience, OnlyTheDaysThreeBestGamesCount) {
    struct Case {
        std::vector<std::int64_t> games;
        std::array<std::int64_t, 3> best;
        bool lastTaken;
    } cases[] = {
        {{4}, {4, 0, 0}, true},
        {{4, 8, 2}, {8, 4, 2}, true},
        {{8, 8, 8, 8}, {8, 8, 8}, false},
        {{2, 4, 8, 16}, {16, 8, 4}, true},
        {{16, 8, 4, 2}, {16, 8, 4}, false},
        {{16, 8, 4, 6}, {16, 8, 6}, true},
        {{0}, {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        DayBests day;
        bool taken = false;
        for (std::int64_t xp : c.games) taken = day.take(xp);
        EXPECT_EQ(day.xp, c.best) << c.games.size() << " games, last " << c.games.back();
        EXPECT_EQ(day.sum(), c.best[0] + c.best[1] + c.best[2]);
        EXPECT_EQ(taken, c.lastTaken) << c.games.back();
    }
}

TEST(Experience, LevelCurveThresholds) {
    struct Case {
        long long xp, level, over, diffNext;
    } cases[] = {
        {0, 0, 0, 10},      {9, 0, 9, 10},      {10, 1, 0, 30},
        {999, 9, 189, 190}, {1000, 10, 0, 210}, {25000, 50, 0, 1010},
    };
    for (const auto& c : cases) {
        LevelStanding s = levelFor(c.xp);
        EXPECT_EQ(s.level, c.level) << c.xp;
        EXPECT_EQ(s.xpOver, c.over) << c.xp;
        EXPECT_EQ(s.diffNext, c.diffNext) << c.xp;
    }
}

}  // namespace
}  // namespace zubrel::server
