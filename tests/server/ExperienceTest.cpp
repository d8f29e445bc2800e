#include <gtest/gtest.h>

#include "Experience.h"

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
