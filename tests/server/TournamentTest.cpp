#include "rules/Tournament.h"

#include <gtest/gtest.h>

namespace zubrel::server::tournament {
namespace {

TEST(TournamentRules, EqualResultsSharePlacesAndStars) {
    struct Case {
        std::vector<int> results;
        std::vector<int> places;
    } cases[] = {
        {{}, {}},
        {{300}, {1}},
        {{300, 280, 280, 250}, {1, 2, 2, 4}},
        {{300, 300, 300}, {1, 1, 1}},
        {{300, 290, 290, 290, 200}, {1, 2, 2, 2, 5}},
    };
    for (const auto& c : cases) EXPECT_EQ(places(c.results), c.places);

    // Place p of n players: (n + 1 - p) / n of the value, down to the hundredth.
    EXPECT_EQ(starsCents(10, 1, 4), 1000);
    EXPECT_EQ(starsCents(10, 2, 4), 750);
    EXPECT_EQ(starsCents(10, 4, 4), 250);
    EXPECT_EQ(starsCents(10, 1, 1), 1000);
    EXPECT_EQ(starsCents(10, 2, 3), 666);
    EXPECT_EQ(starsCents(1, 300, 300), 0);
    EXPECT_EQ(starsCents(10, 5, 4), 0);
}

// The place tables of the experience-rules screen, row by row.
TEST(TournamentRules, PlaceXpFollowsTheExperienceRulesTables) {
    const int monthly4[] = {512, 446, 388, 338, 294, 256, 223, 194,
                            169, 147, 128, 111, 97,  84,  74,  64};
    const int monthly1[] = {256, 223, 194, 169, 147, 128, 111, 97, 84, 74, 64, 56, 49, 42, 37, 32};
    const int events4[] = {128, 111, 97, 84, 74, 64, 56, 49, 42, 37, 32, 28, 24, 21, 18, 16};
    const int events1[] = {64, 56, 49, 42, 37, 32, 28, 24, 21, 18, 16, 14, 12, 11, 9, 8};
    for (int p = 1; p <= 16; ++p) {
        EXPECT_EQ(monthlyPlaceXp(4, p), monthly4[p - 1]) << p;
        EXPECT_EQ(monthlyPlaceXp(1, p), monthly1[p - 1]) << p;
        EXPECT_EQ(eventPlaceXp(4, p), events4[p - 1]) << p;
        EXPECT_EQ(eventPlaceXp(1, p), events1[p - 1]) << p;
    }
    EXPECT_EQ(monthlyPlaceXp(4, 17), 0);
    EXPECT_EQ(eventPlaceXp(1, 0), 0);
}

TEST(TournamentRules, StatusIncludesTheBeginInNotStartedAndTheEndInRunning) {
    Tournament t;
    t.begin = 1000;
    t.end = 2000;
    EXPECT_EQ(statusAt(t, 1000), kNotStarted);
    EXPECT_EQ(statusAt(t, 1001), kRunning);
    EXPECT_EQ(statusAt(t, 2000), kRunning);
    EXPECT_EQ(statusAt(t, 2001), kFinished);
    t.settled = true;
    EXPECT_EQ(statusAt(t, 1500), kFinished);
}

TEST(TournamentRules, OperatorTimesAreRealUtcMinutes) {
    EXPECT_EQ(parseMinute("2024-03-05T09:07"), 1709629620);
    EXPECT_EQ(parseMinute("2024-02-29T00:00"), 1709164800);
    EXPECT_EQ(formatMinute(1709629623), "2024-03-05T09:07");
    for (const char* bad :
         {"2023-02-29T00:00", "2024-13-01T00:00", "2024-03-05 09:07", "2024-03-05T9:07",
          "2024-03-05T24:00", "2024-03-05T09:60", "+024-03-05T09:07", "2024-03-05T09:07:00", ""})
        EXPECT_FALSE(parseMinute(bad)) << bad;
    const DateTime t = toCivil(1709629623);
    EXPECT_EQ(t, (DateTime{2024, 3, 5, 9, 7, 3}));
    EXPECT_EQ(toUnix(t), 1709629623);
}

TEST(TournamentRules, NamesTheListCanCarry) {
    EXPECT_TRUE(isGoodName("Spring Cup"));
    EXPECT_TRUE(isGoodName("Pomladni turnir Žiga " + std::string(19, 'x')));
    for (const std::string& bad :
         {std::string(), std::string(41, 'x'), std::string("50% off"), std::string("a<br>b"),
          std::string("a\tb"), std::string("\xC3\x28")})
        EXPECT_FALSE(isGoodName(bad)) << bad;
}

}  // namespace
}  // namespace zubrel::server::tournament
