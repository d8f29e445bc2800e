#include "rules/Rank.h"

#include <cstdio>

#include "GameLines.h"
#include "TestServer.h"

namespace zubrel::server::testing {
namespace {

class RankHttp : public HttpTest {
  protected:
    void SetUp() override {
        HttpTest::SetUp();
        ana = newPlayer("Ana", "secret");
        bob = newPlayer("Bob", "bobs");
    }
    // A type-1 game played in the month; a higher maximum gives a higher result.
    void play(std::int64_t player, const std::string& pass, int type, int year, int month,
              int maximum) {
        ColumnPlay p;
        p.maximum = maximum;
        GameRecord g = finishedGame(type, player, ++localId, p);
        // Early in the month and sent an hour later: the service's clock is on 2024-03-05.
        g.played = {year, month, 1, 12, 0, 0};
        g.sent = {year, month, 1, 13, 0, 0};
        ASSERT_NE(upload(uploadLine(g), pass), "-1");
    }
    std::string rank(const std::string& type) const {
        return post("/RankReadV03.php?GameType=" + type);
    }
    static std::string n8(int v) {
        char b[16];
        std::snprintf(b, sizeof b, " %08d", v);
        return b;
    }
    std::int64_t ana = 0, bob = 0, localId = 0;
};

// The clock stands in March 2024: the window runs from April 2023 to March 2024.
TEST_F(RankHttp, MonthlyPlacesAddUpToTheRankInTheGamesLayout) {
    play(ana, "secret", 1, 2023, 6, 25);  // alone in June: first, at 30%
    play(ana, "secret", 1, 2024, 2, 26);
    play(ana, "secret", 1, 2024, 2, 20);  // only the month's best counts
    play(ana, "secret", 1, 2024, 3, 25);
    play(bob, "bobs", 1, 2024, 2, 25);
    play(bob, "bobs", 1, 2024, 3, 26);
    play(bob, "bobs", 1, 2023, 3, 30);  // before the window
    play(bob, "bobs", 4, 2024, 3, 30);  // the other game type

    auto line = [&](int n, std::int64_t id, const std::string& name, std::array<int, 12> places,
                    int total, int lmPlace, int lmResult) {
        char head[16];
        std::snprintf(head, sizeof head, "%03d%08d ", n, static_cast<int>(id));
        std::string s = head + name + std::string(30 - name.size(), '%');
        for (int p : places) s += n8(p);
        for (int v : {total, lmPlace, lmResult, 2023, 4, 2024, 3}) s += n8(v);
        return s + " 0000<br>";
    };
    std::string expected =
        "0002<br>" +
        line(1, ana, "Ana", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2}, 60 + 200 + 150, 1, 262) +
        line(2, bob, "Bob", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1}, 150 + 200, 2, 259);
    std::string reply = rank("1");
    EXPECT_EQ(reply, expected);
    EXPECT_EQ(reply.find("<br>", 8), 8u + 218u);

    std::string four = rank("4");
    EXPECT_EQ(four.substr(0, 8), "0001<br>");
    EXPECT_EQ(at(four, 9 + 3, 8), n8(static_cast<int>(bob)).substr(1));
}

TEST_F(RankHttp, EqualTotalsGoToTheBetterPlaceOfTheCurrentMonth) {
    play(ana, "secret", 1, 2024, 2, 26);
    play(ana, "secret", 1, 2024, 3, 25);
    play(bob, "bobs", 1, 2024, 2, 25);
    play(bob, "bobs", 1, 2024, 3, 26);
    std::string reply = rank("1");
    EXPECT_EQ(at(reply, 9 + 3, 8), n8(static_cast<int>(bob)).substr(1)) << reply;
    EXPECT_EQ(at(reply, 9 + 151, 8), "00000350");
}

TEST_F(RankHttp, EmptyAndRefusedLists) {
    EXPECT_EQ(rank("1"), "0000<br>");
    for (const char* bad : {"2", "0", "x", ""}) EXPECT_EQ(rank(bad), "-1") << bad;
    EXPECT_EQ(post("/RankReadV03.php"), "-1");
}

TEST(RankRules, PointsOfPlacesFadeAfterThreeMonths) {
    struct Case {
        int place, column, points;
    } cases[] = {{1, 12, 200}, {1, 10, 200}, {1, 9, 180}, {2, 8, 120}, {3, 3, 33},
                 {10, 1, 1},   {10, 12, 10}, {11, 12, 0}, {0, 12, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(rank::points(c.place, c.column), c.points) << c.place << " in " << c.column;
}

TEST(RankRules, EqualResultsShareAPlaceAndTheNextPlaceIsSkipped) {
    std::vector<MonthBest> bests = {
        {1, "A", 0, 2024, 3, 300}, {2, "B", 0, 2024, 3, 300}, {3, "C", 0, 2024, 3, 250}};
    auto rows = rank::compute(bests, {2023, 4});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].places[11], 1);
    EXPECT_EQ(rows[1].places[11], 1);
    EXPECT_EQ(rows[0].total, 200);
    EXPECT_EQ(rows[1].total, 200);
    EXPECT_EQ(rows[2].places[11], 3);
    EXPECT_EQ(rows[2].total, 110);
}

TEST(RankRules, MonthOfUnixTime) {
    struct Case {
        std::int64_t t;
        int year, month;
    } cases[] = {{0, 1970, 1}, {1709629623, 2024, 3}, {1709251199, 2024, 2}, {1735689600, 2025, 1}};
    for (const auto& c : cases) {
        auto m = rank::monthOf(c.t);
        EXPECT_EQ(m.year, c.year) << c.t;
        EXPECT_EQ(m.month, c.month) << c.t;
    }
    EXPECT_EQ((rank::YearMonth{2024, 3}.plus(-11).index()), (rank::YearMonth{2023, 4}.index()));
    EXPECT_EQ((rank::YearMonth{2024, 12}.plus(1).year), 2025);
}

// Ten paid places: a result shared past the tenth still pays all who share it, the next
// result below pays nobody.
TEST(RankRules, PaidPlacesReachTheLowestResultWithFewerThanTenAbove) {
    using Results = std::vector<std::pair<int, std::int64_t>>;
    struct Case {
        Results results;
        std::optional<int> lowest;
    } cases[] = {
        {{}, std::nullopt},
        {{{900, 1}}, 900},
        {{{900, 9}, {800, 5}, {700, 1}}, 800},
        {{{900, 10}, {800, 1}}, 900},
        {{{900, 3}, {850, 3}, {800, 3}, {700, 1}, {600, 1}}, 700},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rank::lowestPaidResult(c.results, 10), c.lowest) << c.results.size();
}

}  // namespace
}  // namespace zubrel::server::testing
