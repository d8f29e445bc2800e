#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Random.h"

namespace zubrel {
namespace {

TEST(Clock, ComposeNormalisesAndCompares) {
    EXPECT_EQ(composeDateTime(2026, 2, 29), (DateTime{2026, 3, 1, 0, 0, 0}));
    EXPECT_EQ(composeDateTime(2026, 12, 31, 23, 59, 60), (DateTime{2027, 1, 1, 0, 0, 0}));
    EXPECT_EQ(composeDateTime(2024, 13, 1), (DateTime{2025, 1, 1, 0, 0, 0}));
    EXPECT_LT((DateTime{2026, 3, 5, 1, 0, 0}), (DateTime{2026, 3, 5, 1, 0, 1}));
    EXPECT_TRUE(isValidDate(2024, 2, 29));
    EXPECT_FALSE(isValidDate(2026, 2, 29));
}

TEST(Clock, DifferencesCarryFractions) {
    const DateTime a{2026, 3, 5, 12, 0, 0};
    const DateTime b{2026, 3, 6, 18, 30, 0};
    EXPECT_DOUBLE_EQ(diffDays(a, b), 30.5 / 24);
    EXPECT_DOUBLE_EQ(diffHours(a, b), 30.5);
    EXPECT_DOUBLE_EQ(diffMinutes(b, a), -1830);
    EXPECT_EQ(fromSerialSeconds(toSerialSeconds(b)), b);
}

TEST(Clock, SwitchToUtcStaysForTheRun) {
    FakeClock clock({2026, 3, 5, 1, 30, 0});
    clock.setUtcOffsetHours(2);
    EXPECT_FALSE(clock.isUtc());
    clock.switchToUtc();
    EXPECT_TRUE(clock.isUtc());
    EXPECT_EQ(clock.now(), (DateTime{2026, 3, 4, 23, 30, 0}));
}

TEST(Random, FixedSeedRepeatsAcrossReseedsAndStaysInRange) {
    Random a(7), b(7);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) {
            const int x = a.irandom(1, 6);
            EXPECT_EQ(x, b.irandom(1, 6));
            EXPECT_GE(x, 1);
            EXPECT_LE(x, 6);
            const double r = a.real(0, 1);
            EXPECT_EQ(r, b.real(0, 1));
            EXPECT_GE(r, 0);
            EXPECT_LT(r, 1);
        }
        a.randomize();
        b.randomize();
    }
    // reseeding moves on: the next game is not a copy of the last
    Random c(7);
    Random d(7);
    d.randomize();
    int same = 0;
    for (int i = 0; i < 20; ++i) same += c.irandom(1, 1000) == d.irandom(1, 1000);
    EXPECT_LT(same, 20);
}

// What a reseed will draw can be known before it, with a fixed seed and with a fresh one;
// asking twice gives the same, and the reseed after it moves on again.
TEST(Random, AfterNextReseedIsWhatTheReseedDraws) {
    for (const std::optional<std::uint64_t> seed :
         {std::optional<std::uint64_t>(7), std::optional<std::uint64_t>()}) {
        SCOPED_TRACE(seed ? "fixed" : "fresh");
        Random r(seed);
        r.irandom(1, 6);
        Random ahead = r.afterNextReseed();
        Random again = r.afterNextReseed();
        r.randomize();
        for (int i = 0; i < 20; ++i) {
            const double x = r.real(0, 1);
            EXPECT_EQ(x, ahead.real(0, 1));
            EXPECT_EQ(x, again.real(0, 1));
        }
        Random later = r.afterNextReseed();
        Random now = r;
        int same = 0;
        for (int i = 0; i < 20; ++i) same += later.irandom(1, 1000) == now.irandom(1, 1000);
        EXPECT_LT(same, 20);
    }
}

}  // namespace
}  // namespace zubrel
