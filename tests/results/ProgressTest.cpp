// The progress screen: the chart's numbers from a player's games, the games it gathers
// from the device and the service, and the ways in and out.
#include <gtest/gtest.h>

#include "platform/Keys.h"
#include "results/ProgressChart.h"
#include "results/ProgressLoad.h"
#include "results/ResultTable.h"
#include "results/ResultsFixture.h"

namespace zubrel::test {
namespace {

ResultRecord played(int result, int year, int month, int day, int hour = 12) {
    ResultRecord r = record(result, "Ana", 42, day);
    r.SavedYear = year;
    r.SavedMonth = month;
    r.SavedHour = hour;
    return r;
}

// ---------------------------------------------------------------- the chart's numbers

TEST(ProgressChart, PointsAverageBestAndBandsOfAFixtureOfGames) {
    // given best first, as the lists keep them; played in the order of the dates
    const std::vector<ResultRecord> games = {
        played(910, 2026, 2, 1),  played(880, 2025, 11, 3),
        played(910, 2026, 3, 9),                                // as good as the best, but later
        played(655, 2025, 10, 7), played(720, 2025, 10, 7, 9),  // the same day, earlier hour
        played(0, 0, 0, 0),                                     // an empty record
    };
    const ProgressChart c = progressChart(games);
    EXPECT_EQ(c.points, (std::vector<int>{720, 655, 880, 910, 910}));
    ASSERT_EQ(c.average.size(), 5u);
    const double expected[] = {720, 687.5, 751.6667, 791.25, 815};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(c.average[i], expected[i], 1e-3) << i;
    EXPECT_EQ(c.best, 3) << "the first game that reached the best result";
    EXPECT_EQ(c.games[static_cast<std::size_t>(c.best)]->SavedMonth, 2);
    EXPECT_EQ(c.low, 655);
    EXPECT_EQ(c.high, 910);
    // 655..910 needs 50-point bands to stay within ten: 650..949
    EXPECT_EQ(c.bandWidth, 50);
    ASSERT_EQ(c.bands.size(), 6u);
    EXPECT_EQ(c.bands.front().from, 650);
    EXPECT_EQ(c.bands.back().to, 949);
    std::vector<int> counts;
    for (const ProgressBand& b : c.bands) counts.push_back(b.count);
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 0, 0, 1, 2}));
    // the results axis: round numbers around every result
    EXPECT_LE(c.axisMin, c.low);
    EXPECT_GE(c.axisMax, c.high);
    EXPECT_EQ(c.axisMin % c.axisStep, 0);
    EXPECT_LE((c.axisMax - c.axisMin) / c.axisStep, 5);
}

TEST(ProgressChart, BandsStayRoundAndEveryResultFallsInOne) {
    struct Case {
        std::vector<int> results;
        int width, from, bands;
    };
    const Case cases[] = {
        {{703}, 5, 690, 5},            // one game: its band among empty ones
        {{-37, 12}, 10, -40, 6},       // below zero, rounded down, not towards zero
        {{120, 121, 122}, 5, 110, 5},  // a narrow spread: padded to five bands
        {{0, 9999}, 1000, 0, 10},      // the widest results the lists hold
        {{600, 650, 700, 1400}, 100, 600, 9},
    };
    for (const Case& k : cases) {
        std::vector<ResultRecord> games;
        for (std::size_t i = 0; i < k.results.size(); ++i) {
            games.push_back(played(k.results[i], 2026, 1, 1 + static_cast<int>(i)));
        }
        const ProgressChart c = progressChart(games);
        SCOPED_TRACE(k.results.front());
        EXPECT_EQ(c.bandWidth, k.width);
        EXPECT_EQ(c.bands.front().from, k.from);
        EXPECT_EQ(static_cast<int>(c.bands.size()), k.bands);
        int counted = 0;
        for (const ProgressBand& b : c.bands) {
            EXPECT_EQ(b.to - b.from + 1, c.bandWidth);
            counted += b.count;
        }
        EXPECT_EQ(counted, static_cast<int>(k.results.size()));
        for (int v : k.results) {
            const ProgressBand& b =
                c.bands[static_cast<std::size_t>((v - c.bands.front().from) / c.bandWidth)];
            EXPECT_TRUE(v >= b.from && v <= b.to) << v;
        }
    }
}

TEST(ProgressChart, NoDatedGameIsAnEmptyChart) {
    const ProgressChart c = progressChart({played(500, 0, 0, 0)});
    EXPECT_TRUE(c.empty());
    EXPECT_TRUE(c.bands.empty());
    EXPECT_EQ(c.best, -1);
}

// ---------------------------------------------------------------- the games gathered

struct ProgressGames : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.start();
        t.app.net.ServerDBName = "https://z.test/";
        t.app.player.PlayerZPN = 42;
        t.app.player.PlayerName = "Ana";
        t.clock.set({2026, 3, 5, 12, 0, 0});
        t.app.results.ProgressGameType = 4;
    }
    void addLocal(const ResultRecord& r) {
        ResultsState& rs = t.app.results;
        rs.Saved4[static_cast<std::size_t>(rs.SavedNumberRusults4++)] = r;
    }
    void answer(const std::string& body, int status = 0) {
        results::receiveProgress(t.app, {t.app.results.DBProgressRead, status, body});
    }
    std::vector<int> results() const {
        std::vector<int> out;
        for (const ResultRecord& g : t.app.results.ProgressGames) out.push_back(g.SavedResult);
        return out;
    }
    std::string lastUrl() const { return t.http.requests().back().url; }
};

ReplyRow serviceRow(long long id, int result, int year, int month, int zpn = 42) {
    ReplyRow r;
    r.id = id;
    r.zpn = zpn;
    r.result = result;
    r.year = year;
    r.month = month;
    r.day = 1 + static_cast<int>(id % 28);
    return r;
}

TEST_F(ProgressGames, TheDeviceGivesThePlayersOwnGamesOfTheTypeAndAsksNothingOffline) {
    addLocal(played(800, 2026, 1, 2));
    addLocal(record(790, "Bor", 77, 3));  // another player of the device
    ResultRecord type1 = played(300, 2026, 1, 4);
    t.app.results.Saved1[0] = type1;
    t.app.results.SavedNumberRusults1 = 1;
    // a game that fell out of a full list and waits for the service counts too
    t.app.results.SavedWaiting[0] = played(610, 2025, 12, 30);
    t.app.results.SavedNumberWaiting = 1;
    results::loadProgress(t.app, nullptr);
    EXPECT_EQ(results(), (std::vector<int>{800, 610}));
    EXPECT_EQ(t.app.results.ProgressOnline, 0);
    EXPECT_TRUE(t.http.requests().empty());

    // an unregistered player has no games on the service to ask for
    t.network.set(true);
    t.app.player.PlayerZPN = -1;
    results::loadProgress(t.app, nullptr);
    EXPECT_TRUE(t.http.requests().empty());
}

TEST_F(ProgressGames, OnlineAListThatIsNotFullIsEveryGameAndJoinsTheDevicesOnce) {
    t.network.set(true);
    addLocal(played(800, 2026, 1, 2));
    results::loadProgress(t.app, nullptr);
    EXPECT_EQ(t.app.results.ProgressOnline, 1);
    EXPECT_EQ(lastUrl(),
              "https://z.test/GameReadV03.php?GameType=4&idPlayer=42&RP=1&Year=2026&Month=3"
              "&idTournament=0");
    ReplyRow same = serviceRow(9, 800, 2026, 1);  // the device's game, accepted meanwhile
    same.day = 2;
    same.hour = 12;
    same.minute = 0;
    same.second = 0;
    const int versionBefore = t.app.results.ProgressVersion;
    answer(replyBody("0003", {replyLine(serviceRow(7, 950, 2025, 6)), replyLine(same),
                              replyLine(serviceRow(8, 700, 2025, 5, 43))}));
    EXPECT_EQ(results(), (std::vector<int>{800, 950})) << "the other player's row is not taken";
    EXPECT_EQ(t.app.results.ProgressOnline, 2);
    EXPECT_GT(t.app.results.ProgressVersion, versionBefore);
    EXPECT_EQ(t.http.requests().size(), 1u);
    EXPECT_EQ(t.app.shell.Waiting, 0);
}

TEST_F(ProgressGames, AFullListIsFollowedByTheMonthsBackUntilAYearWithoutGames) {
    t.network.set(true);
    results::loadProgress(t.app, nullptr);
    std::vector<std::string> full;
    for (int i = 0; i < 100; ++i) full.push_back(replyLine(serviceRow(1000 + i, 900, 2025, 7)));
    answer(replyBody("0100", full));
    EXPECT_EQ(t.app.results.ProgressOnline, 1);
    EXPECT_NE(lastUrl().find("RP=0&Year=2026&Month=3&"), std::string::npos) << lastUrl();
    // March 2026 repeats a game of the all-time list and adds one
    answer(replyBody("0002", {replyLine(serviceRow(1000, 900, 2025, 7)),
                              replyLine(serviceRow(5, 640, 2026, 3))}));
    EXPECT_EQ(t.app.results.ProgressGames.size(), 101u);
    EXPECT_NE(lastUrl().find("Year=2026&Month=2&"), std::string::npos);
    // February and January hold one game each, then nothing for a year
    answer(replyBody("0001", {replyLine(serviceRow(4, 610, 2026, 2))}));
    EXPECT_NE(lastUrl().find("Year=2026&Month=1&"), std::string::npos);
    answer(replyBody("0001", {replyLine(serviceRow(3, 600, 2026, 1))}));
    EXPECT_NE(lastUrl().find("Year=2025&Month=12&"), std::string::npos) << "December before";
    const std::size_t asked = t.http.requests().size();
    for (int i = 0; i < kProgressEmptyMonthsStop; ++i) {
        ASSERT_EQ(t.app.results.ProgressOnline, 1) << i;
        answer("0000<br>");
    }
    EXPECT_EQ(t.app.results.ProgressOnline, 2);
    EXPECT_EQ(t.http.requests().size(), asked + kProgressEmptyMonthsStop - 1);
    EXPECT_EQ(t.app.results.ProgressGames.size(), 103u);
}

TEST_F(ProgressGames, TheWalkStopsAtTheServicesFirstMonth) {
    t.network.set(true);
    t.clock.set({2018, 4, 5, 12, 0, 0});
    results::loadProgress(t.app, nullptr);
    std::vector<std::string> full;
    for (int i = 0; i < 100; ++i) full.push_back(replyLine(serviceRow(1000 + i, 900, 2018, 3)));
    answer(replyBody("0100", full));
    answer(replyBody("0001", {replyLine(serviceRow(1, 500, 2018, 4))}));  // April
    answer(replyBody("0001", {replyLine(serviceRow(2, 500, 2018, 3))}));  // March
    EXPECT_NE(lastUrl().find("Year=2018&Month=2&"), std::string::npos);
    answer(replyBody("0001", {replyLine(serviceRow(3, 500, 2018, 2))}));  // February
    EXPECT_EQ(t.app.results.ProgressOnline, 2) << "nothing is asked before February 2018";
    EXPECT_EQ(t.http.requests().size(), 4u);
}

TEST_F(ProgressGames, AFailedOrStaleReplyKeepsTheDevicesGames) {
    t.network.set(true);
    addLocal(played(800, 2026, 1, 2));
    results::loadProgress(t.app, nullptr);
    const int asked = t.app.results.DBProgressRead;
    results::receiveProgress(
        t.app, {asked + 5, 0, replyBody("0001", {replyLine(serviceRow(7, 950, 2025, 6))})});
    EXPECT_EQ(results(), (std::vector<int>{800})) << "a reply to another request is not read";
    EXPECT_EQ(t.app.results.ProgressOnline, 1);
    answer("", 7);
    EXPECT_EQ(results(), (std::vector<int>{800}));
    EXPECT_EQ(t.app.results.ProgressOnline, 3);
    EXPECT_EQ(t.app.shell.Waiting, 0);
}

// ---------------------------------------------------------------- the screen

struct ProgressScreen : ProgressGames {
    void enterResults() {
        t.app.game.GameType = 1;
        t.app.results.ResultFromGame = 1;
        t.app.results.SearchBestYear = 2026;
        t.app.results.SearchBestMonth = 3;
        t.app.engine.gotoRoom("room_Results");
        t.frames(2);
    }
};

TEST_F(ProgressScreen, ReachedByTapAndByKeyForTheTypeShownAndLeftWithEscape) {
    fillLocal(t.app, 1, 20, 4);
    enterResults();
    ASSERT_EQ(t.app.engine.room(), "room_Results");
    results::scrollRows(t.app, 0, -100);
    t.tap("ToolbarResultProgress");
    t.frames(1);
    ASSERT_EQ(t.app.engine.room(), "room_Progress");
    EXPECT_EQ(t.app.results.ProgressGameType, 1);
    EXPECT_EQ(t.field("ProgressNumberGames"), "1") << "the player's own game of the list";
    EXPECT_EQ(t.app.results.ResultTableMove, -100);

    t.key(keys::Escape);
    t.frames(1);
    ASSERT_EQ(t.app.engine.room(), "room_Results");
    EXPECT_EQ(t.app.results.ResultFromGame, 0) << "the list is shown as it was left";
    EXPECT_EQ(t.app.engine.find("ResultTableResultOne").front()->y, 294 - 100);

    t.key('P');
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Progress");
}

TEST_F(ProgressScreen, OnlineTheControlStandsBesideRankAndStars) {
    t.network.set(true);
    enterResults();
    // left before the list came, the results screen asks for it again on the way back
    t.tap("ToolbarResultProgress");
    t.frames(1);
    ASSERT_EQ(t.app.engine.room(), "room_Progress");
    const std::size_t asked = t.http.requests().size();
    t.tap("ToolbarProgressCancel");
    t.frames(1);
    ASSERT_EQ(t.app.engine.room(), "room_Results");
    ASSERT_GT(t.http.requests().size(), asked);
    EXPECT_NE(t.http.requests().back().url.find("idPlayer=0&RP=0"), std::string::npos);

    const Control* progress = t.app.engine.findFirst("ToolbarResultProgress");
    const Control* rank = t.app.engine.findFirst("ToolbarResultRank");
    const Control* hall = t.app.engine.findFirst("ToolbarResultHall");
    ASSERT_TRUE(progress && rank && hall);
    EXPECT_TRUE(progress->visible && rank->visible);
    EXPECT_EQ(progress->y, rank->y);
    EXPECT_LE(progress->x + progress->width, rank->x);
    EXPECT_LE(hall->x + hall->width, progress->x);
}

TEST_F(ProgressScreen, AnEmptyTypeSaysWhatToDoAndGamesDrawTheCards) {
    enterResults();
    t.tap("ToolbarResultProgress");
    t.frames(2);
    EXPECT_TRUE(t.app.engine.findFirst("ProgressEmpty")->visible);
    EXPECT_FALSE(t.canvas
                     .texts("Play a game of type 1 to its end and save it:#every game you "
                            "finish shows here,#with your average and your best.")
                     .empty());
    EXPECT_FALSE(t.app.engine.findFirst("ProgressChartBands")->visible);

    // the other type has games: its button brings them, drawn in both cards
    addLocal(played(800, 2026, 1, 2));
    addLocal(played(700, 2026, 1, 1));
    t.tap("ToolbarProgressGameType4");
    t.frames(1);
    EXPECT_EQ(t.app.results.ProgressGameType, 4);
    EXPECT_FALSE(t.app.engine.findFirst("ProgressEmpty")->visible);
    int painted = 0;
    for (const auto& c : t.canvas.calls()) {
        if (c.kind == FakeCanvas::Call::Painted) {
            ++painted;
            EXPECT_EQ(c.frame, t.app.results.ProgressVersion) << c.name;
        }
    }
    EXPECT_EQ(painted, 2);
    EXPECT_FALSE(t.canvas.texts("750").empty()) << "the average among the figures";
    EXPECT_FALSE(t.canvas.texts("1/1/2026").empty()) << "the first game's date under the line";

    t.app.settings.SettingsLanguage = "SL";
    t.frames(1);
    EXPECT_FALSE(t.canvas.texts("Rezultati po razredih").empty());
}

}  // namespace
}  // namespace zubrel::test
