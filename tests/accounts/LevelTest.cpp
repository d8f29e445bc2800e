// Level colours, the progress towards the next level and the XP rules table.
#include <gtest/gtest.h>

#include "accounts/InfoXpRoom.h"
#include "accounts/PlayerLevel.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

TEST(LevelColour, WholeTensUpToTheLastColour) {
    TestApp t;
    const struct {
        int level, index;
        Color color;
    } cases[] = {
        {0, 0, {160, 160, 160}},  {9, 0, {160, 160, 160}},  {10, 1, {0, 160, 224}},
        {19, 1, {0, 160, 224}},   {20, 2, {32, 160, 32}},   {35, 3, {224, 224, 160}},
        {49, 4, {208, 136, 0}},   {50, 5, {224, 112, 112}}, {73, 5, {224, 112, 112}},
        {-3, 0, {160, 160, 160}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(accounts::levelColorIndex(t.app, c.level), c.index) << c.level;
        EXPECT_EQ(accounts::levelColor(t.app, c.level), c.color) << c.level;
    }
}

TEST(LevelProgress, RatioAndTheXpAtBothEndsOfTheLevel) {
    TestApp t;
    const struct {
        int xp, over, next;
        float ratio;
    } cases[] = {
        {1130, 130, 210, 130.0f / 210},
        {1000, 0, 210, 0},
        {1210, 210, 210, 1},
        {50, 50, 0, 0},      // no next level known: empty
        {900, 300, 210, 1},  // never past the end
        {900, -5, 210, 0},
    };
    for (const auto& c : cases) {
        t.app.player.PlayerXP = c.xp;
        t.app.player.PlayerXPOver = c.over;
        t.app.player.PlayerDiffNext = c.next;
        EXPECT_FLOAT_EQ(accounts::levelProgress(t.app), c.ratio) << c.xp << "/" << c.over;
        EXPECT_EQ(accounts::levelXpFrom(t.app), c.xp - c.over);
        EXPECT_EQ(accounts::levelXpTo(t.app) - accounts::levelXpFrom(t.app), c.next);
    }
}

TEST(LevelBadge, FramePictureAndNumberInTheLevelColour) {
    TestApp t;
    for (const int level : {0, 9, 10, 73}) {
        t.canvas.beginFrame({});
        accounts::drawLevelBadge(t.app, t.canvas, level, 10, 20, 68, false);
        const auto frames = t.canvas.sprites("spr_PlayerLevelFrame");
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].frame, accounts::levelColorIndex(t.app, level));
        const auto numbers = t.canvas.texts(std::to_string(level));
        ASSERT_EQ(numbers.size(), level == 0 ? 0u : 1u) << level;
        if (level != 0) {
            EXPECT_EQ(numbers[0].style.color, accounts::levelColor(t.app, level));
        }
    }
    t.canvas.beginFrame({});
    accounts::drawLevelBadge(t.app, t.canvas, 0, 0, 0, 68, true);
    EXPECT_EQ(t.canvas.texts("0").size(), 1u);
}

TEST(XpRules, PlaceTableFollowsTheHalvingEveryFivePlaces) {
    // Monthly type 4, monthly type 1, events type 4, events type 1.
    const int expected[16][4] = {
        {512, 256, 128, 64}, {446, 223, 111, 56}, {388, 194, 97, 49}, {338, 169, 84, 42},
        {294, 147, 74, 37},  {256, 128, 64, 32},  {223, 111, 56, 28}, {194, 97, 49, 24},
        {169, 84, 42, 21},   {147, 74, 37, 18},   {128, 64, 32, 16},  {111, 56, 28, 14},
        {97, 49, 24, 12},    {84, 42, 21, 11},    {74, 37, 18, 9},    {64, 32, 16, 8},
    };
    const int divisors[4] = {1, 2, 4, 8};
    for (int p = 1; p <= 16; ++p) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(accounts::placeXp(p, divisors[k]), expected[p - 1][k]) << p << "," << k;
        }
    }
}

}  // namespace
}  // namespace zubrel::test
