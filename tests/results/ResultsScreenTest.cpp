// The results list screen: its rows, their ranking, scrolling and opening, the local and
// online switch, the game type, the player filter and the month.
#include <gtest/gtest.h>

#include "results/ResultTable.h"
#include "results/ResultsFixture.h"

namespace zubrel::test {
namespace {

constexpr float kTopB = 294, kTopN = 323, kRowH = 61;

struct ResultsScreen : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.start();
        t.app.net.ServerDBName = "https://z.test/";
        t.app.player.PlayerZPN = 42;
        t.clock.set({2026, 3, 5, 12, 0, 0});
    }
    // Enters as the menu does: anew, for the current month.
    void enter(int gameType = 4) {
        t.app.game.GameType = gameType;
        t.app.results.ResultFromGame = 1;
        t.app.results.ResultPeriod = 0;
        t.app.results.SearchBestYear = 2026;
        t.app.results.SearchBestMonth = 3;
        t.app.results.roomResults = "room_Results";
        t.app.engine.gotoRoom("room_Results");
        t.frames(2);  // the screen opens at the end of the first, draws in the second
    }
    std::vector<Control*> rows(const char* item = "ResultTableResultOne") {
        return t.app.engine.find(item);
    }
    Control* row(int i, const char* item = "ResultTableResultOne") {
        for (Control* c : rows(item)) {
            if (c->index == i) return c;
        }
        return nullptr;
    }
    bool shown(const char* name) { return t.app.engine.findFirst(name)->visible; }
    const FakeHttp::Request& lastRequest() { return t.http.requests().back(); }
    void answer(const std::string& body) {
        t.http.reply(t.app.results.DBGameRead, 0, body);
        t.frames(1);
    }
    std::vector<FakeCanvas::Call> textsOf(const std::string& s) { return t.canvas.texts(s); }
};

TEST_F(ResultsScreen, LocalRowsRankTheListAndMarkThePlayersOwnGames) {
    fillLocal(t.app, 4, 5, 3);
    t.app.results.Saved4[4].SavedYear = 0;  // an empty record
    storage::writeLocalResults(t.app);
    enter();
    EXPECT_EQ(t.app.results.ResultOnline, 0);
    ASSERT_EQ(rows().size(), 5u);
    for (const char* item : {"ResultTablePlace", "ResultTableName", "ResultTablePlayerLevel",
                             "ResultTablePlayerLevelNumber", "ResultTableResult", "ResultTableDate",
                             "ResultTableDetails"}) {
        EXPECT_EQ(rows(item).size(), 5u) << item;
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(row(i)->y, kTopB + i * kRowH);
        EXPECT_EQ(row(i, "ResultTableName")->y, kTopN + i * kRowH);
    }
    // medals for the first three places, a number from the fourth
    const auto places = t.canvas.sprites("spr_ResultPlace");
    ASSERT_EQ(places.size(), 5u);
    EXPECT_EQ(places[0].frame, 0);
    EXPECT_EQ(places[2].frame, 2);
    EXPECT_EQ(places[3].frame, 3);
    // (the game type button also says "4")
    auto placeTexts = [&](const char* s) {
        std::vector<FakeCanvas::Call> out;
        for (const auto& c : textsOf(s)) {
            if (c.x == 50) out.push_back(c);
        }
        return out;
    };
    EXPECT_TRUE(placeTexts("3").empty());
    ASSERT_EQ(placeTexts("4").size(), 1u);
    EXPECT_EQ(placeTexts("4")[0].style.color, (Color{0, 0, 0}));
    // the player's own game in orange, the others in white
    EXPECT_EQ(textsOf("P3")[0].style.color, (Color{255, 160, 64}));
    EXPECT_EQ(textsOf("P2")[0].style.color, (Color{255, 255, 255}));
    EXPECT_EQ(textsOf("1998").size(), 1u);
    EXPECT_EQ(textsOf("3/3/2026")[0].style.color, (Color{192, 192, 192}));
    // the empty record shows its place and name only
    EXPECT_EQ(textsOf("P4").size(), 1u);
    EXPECT_TRUE(textsOf("1996").empty());
    EXPECT_EQ(t.canvas.sprites("spr_ResultDetails").size(), 4u);
    // local rows have no level
    for (const auto& c : t.canvas.sprites("spr_ResultLevel")) EXPECT_EQ(c.frame, 0);
    // the online-only controls are hidden
    for (const char* name :
         {"ToolbarResultMonthLeft", "ToolbarResultMonth", "ToolbarResultMonthRight",
          "ToolbarResultHall", "ToolbarResultRank", "ToolbarResultStars"}) {
        EXPECT_FALSE(shown(name)) << name;
    }
}

TEST_F(ResultsScreen, PlacesOfOneToThreeDigitsShareOneFontAndSize) {
    fillLocal(t.app, 4, 100);
    enter();
    ASSERT_EQ(textsOf("5").size(), 1u);
    ASSERT_EQ(textsOf("100").size(), 1u);
    const TextStyle five = textsOf("5")[0].style, hundred = textsOf("100")[0].style;
    EXPECT_EQ(five.font, Font::Place);
    EXPECT_EQ(hundred.font, Font::Place);
    EXPECT_EQ(five.maxSize, hundred.maxSize);
    EXPECT_EQ(five.minSize, five.maxSize) << "held at the size, never taking another";
    EXPECT_GE(five.maxSize, 16);
}

TEST_F(ResultsScreen, ScrollingKeepsTheListBetweenItsFirstAndLastPlaces) {
    const struct {
        int count;
        std::vector<float> deltas;
        float first;  // row 0's background after the moves
    } cases[] = {
        {16, {-200}, kTopB},                // a list that fits does not move
        {17, {-30}, kTopB - 30},            // part of the way
        {17, {-200}, kTopB - kRowH},        // the 17th row stops at the last place
        {17, {-61, 100}, kTopB},            // back down, not below the top
        {30, {-500, 200}, kTopB - 300},     // both ways
        {30, {-5000}, kTopB - 14 * kRowH},  // the last of 30 in the last place
    };
    for (const auto& c : cases) {
        fillLocal(t.app, 4, c.count);
        enter();
        for (float d : c.deltas) results::scrollRows(t.app, 0, d);
        EXPECT_EQ(row(0)->y, c.first) << c.count << " rows";
        EXPECT_EQ(row(c.count - 1)->y - row(0)->y, (c.count - 1) * kRowH) << "rows keep together";
        EXPECT_EQ(row(5, "ResultTableDate")->y, c.first + kTopN - kTopB + 5 * kRowH);
    }
}

TEST_F(ResultsScreen, DraggingOnTheListScrollsIt) {
    fillLocal(t.app, 4, 30);
    enter();
    t.input({InputEvent::press(300, 900)});
    t.input({InputEvent::release(300, 700)});
    EXPECT_EQ(row(0)->y, kTopB - 200);
    // a press on the toolbar starts no drag
    t.input({InputEvent::press(300, 200)});
    t.input({InputEvent::release(300, 900)});
    EXPECT_EQ(row(0)->y, kTopB - 200);
    // a drag that ends over the toolbar still scrolls, as far as the last row allows
    t.input({InputEvent::press(328, 800)});
    t.input({InputEvent::release(328, 100)});
    EXPECT_EQ(row(0)->y, kTopB - 14 * kRowH);
}

TEST_F(ResultsScreen, TheRowsFollowTheFingerWhileItMoves) {
    fillLocal(t.app, 4, 30);
    enter();
    t.input({InputEvent::move(300, 100)});  // no press yet: nothing follows
    EXPECT_EQ(row(0)->y, kTopB);
    t.input({InputEvent::press(300, 900)});
    t.input({InputEvent::move(300, 850)});
    EXPECT_EQ(row(0)->y, kTopB - 50);
    t.input({InputEvent::move(300, 760)});
    EXPECT_EQ(row(0)->y, kTopB - 140);
    t.input({InputEvent::release(300, 700)});
    EXPECT_EQ(row(0)->y, kTopB - 200) << "the release adds only the last stretch";
}

TEST_F(ResultsScreen, AnOpenedRowComesBackWhereItWas) {
    fillLocal(t.app, 4, 30);
    enter();
    results::scrollRows(t.app, 0, -500);
    Control* details = row(20, "ResultTableDetails");
    const float detailsY = details->y;
    t.tapAt(details->x + 10, detailsY + 10);
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_ResultsDetails");
    EXPECT_EQ(t.app.results.ResultDetailsShow, 20);
    EXPECT_EQ(t.app.results.ResultTableMove, -500);
    t.tap("ToolbarBestDetailsCancel");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Results");
    EXPECT_EQ(t.app.results.ResultFromGame, 0);
    EXPECT_EQ(row(0)->y, kTopB - 500);
    EXPECT_EQ(row(20, "ResultTableDetails")->y, detailsY);
}

TEST_F(ResultsScreen, RowsUnderTheToolbarOrWithoutADateDoNotOpen) {
    fillLocal(t.app, 4, 30);
    t.app.results.Saved4[2].SavedYear = 0;
    storage::writeLocalResults(t.app);
    enter();
    results::openRow(t.app, 0, 2, 600);
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Results");
    results::scrollRows(t.app, 0, -3 * kRowH);
    // row 1 now lies under the toolbar: a tap there reaches its icon but opens nothing
    results::openRow(t.app, 0, 1, 250);
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Results");
    EXPECT_EQ(t.app.results.ResultTableMove, -3 * kRowH);
}

TEST_F(ResultsScreen, LocalGameTypeSwitchShowsTheOtherList) {
    fillLocal(t.app, 1, 2);
    fillLocal(t.app, 4, 30);
    enter(1);
    EXPECT_EQ(rows().size(), 2u);
    t.tap("ToolbarResultGameType4");
    EXPECT_EQ(t.app.results.GameTypeForResult, 4);
    EXPECT_EQ(rows().size(), 30u);
    EXPECT_EQ(t.canvas.sprites("spr_ResultsButton84")[1].frame, 1) << "type 4 selected";
    t.tap("ToolbarResultGameType1");
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_TRUE(t.http.requests().empty());
}

TEST_F(ResultsScreen, OnlineListComesFromTheServiceWithTheWaitingSign) {
    t.network.set(true);
    fillLocal(t.app, 4, 3);
    enter();
    ASSERT_EQ(t.http.requests().size(), 1u);
    EXPECT_EQ(lastRequest().url,
              "https://z.test/GameReadV03.php?GameType=4&idPlayer=0&RP=0&Year=2026&Month=3"
              "&idTournament=0");
    EXPECT_EQ(t.app.results.ResultOnline, 1);
    EXPECT_TRUE(rows().empty());
    for (const char* name : {"ToolbarResultMonth", "ToolbarResultHall", "ToolbarResultStars"}) {
        EXPECT_TRUE(shown(name)) << name;
    }
    t.frames(48);
    EXPECT_EQ(t.app.shell.Waiting, 1);
    t.frames(2);
    EXPECT_EQ(t.app.shell.Waiting, 2);
    EXPECT_TRUE(shown("Waiting"));

    std::vector<std::string> lines = replyRows(4);
    ReplyRow mine;
    mine.zpn = 42;
    mine.name = "Me";
    mine.level = 23;
    lines[1] = replyLine(mine);
    answer(replyBody("0004", lines));
    EXPECT_EQ(t.app.shell.Waiting, 0);
    ASSERT_EQ(rows().size(), 4u);
    t.frames(1);
    EXPECT_FALSE(shown("Waiting"));
    EXPECT_EQ(textsOf("Me")[0].style.color, (Color{255, 160, 64}));
    ASSERT_EQ(textsOf("23").size(), 1u);
    EXPECT_EQ(textsOf("23")[0].style.color, t.app.shell.ColorPlayerLevel[2]);
    EXPECT_EQ(t.canvas.sprites("spr_ResultLevel")[1].frame, 2);
    EXPECT_EQ(t.app.results.DBSavedMePlace, 2);

    // back to the device's list, and online again
    t.tap("ToolbarResultOffline");
    EXPECT_EQ(t.app.results.ResultOnline, 0);
    EXPECT_EQ(rows().size(), 3u);
    t.frames(1);
    EXPECT_FALSE(shown("ToolbarResultMonth"));
    t.tap("ToolbarResultOnline");
    EXPECT_EQ(t.http.requests().size(), 2u);
    EXPECT_TRUE(rows().empty());
}

TEST_F(ResultsScreen, AReplyWithinFiftyFramesNeverShowsTheSign) {
    t.network.set(true);
    enter();
    t.frames(30);
    answer(replyBody("0001", replyRows(1)));
    t.frames(40);
    EXPECT_EQ(t.app.shell.Waiting, 0);
}

TEST_F(ResultsScreen, WithoutANetworkTheOnlineListFallsBackToTheLocalOne) {
    fillLocal(t.app, 4, 3);
    enter();
    t.tap("ToolbarResultOnline");
    EXPECT_EQ(t.app.results.ResultOnline, 0);
    EXPECT_TRUE(t.http.requests().empty());
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(ResultsScreen, FilterPeriodAndTypeAskTheServiceAgain) {
    t.network.set(true);
    enter();
    const struct {
        const char* tap;
        const char* query;
    } cases[] = {
        {"ToolbarResultOne", "GameType=4&idPlayer=42&RP=0&Year=2026&Month=3"},
        {"ToolbarResultHall", "GameType=4&idPlayer=42&RP=1&Year=2026&Month=3"},
        {"ToolbarResultGameType1", "GameType=1&idPlayer=42&RP=1&Year=2026&Month=3"},
        {"ToolbarResultMonth", "GameType=1&idPlayer=42&RP=0&Year=2026&Month=3"},
        {"ToolbarResultMonthLeft", "GameType=1&idPlayer=42&RP=0&Year=2026&Month=2"},
        {"ToolbarResultMonthRight", "GameType=1&idPlayer=42&RP=0&Year=2026&Month=3"},
        {"ToolbarResultAll", "GameType=1&idPlayer=0&RP=0&Year=2026&Month=3"},
    };
    for (const auto& c : cases) {
        const std::size_t before = t.http.requests().size();
        t.app.shell.Waiting = 2;
        t.tap(c.tap);
        ASSERT_EQ(t.http.requests().size(), before + 1) << c.tap;
        EXPECT_EQ(lastRequest().url,
                  std::string("https://z.test/GameReadV03.php?") + c.query + "&idTournament=0")
            << c.tap;
        EXPECT_EQ(t.app.shell.Waiting, 1) << c.tap;
    }
    // the month shows as two digits and the year, grey while it is the period asked for
    t.frames(1);
    ASSERT_EQ(textsOf("03/2026").size(), 1u);
    EXPECT_EQ(textsOf("03/2026")[0].style.color, (Color{102, 102, 102}));
    t.tap("ToolbarResultHall");
    EXPECT_EQ(textsOf("03/2026")[0].style.color, (Color{0, 0, 0}));
    // all time again asks nothing new
    const std::size_t before = t.http.requests().size();
    t.tap("ToolbarResultHall");
    EXPECT_EQ(t.http.requests().size(), before);
}

TEST_F(ResultsScreen, MonthArrowsStopAtTheFirstAndTheCurrentMonth) {
    t.network.set(true);
    enter();
    const struct {
        int year, month;
        const char* tap;
        int toYear, toMonth;
        int frame;  // the arrow's look afterwards: 0 enabled, 2 disabled
    } cases[] = {
        {2024, 1, "ToolbarResultMonthLeft", 2023, 12, 0},
        {2018, 3, "ToolbarResultMonthLeft", 2018, 2, 2},
        {2018, 2, "ToolbarResultMonthLeft", 2018, 2, 2},
        {2025, 12, "ToolbarResultMonthRight", 2026, 1, 0},
        {2026, 2, "ToolbarResultMonthRight", 2026, 3, 2},
        {2026, 3, "ToolbarResultMonthRight", 2026, 3, 2},
    };
    for (const auto& c : cases) {
        t.app.results.SearchBestYear = c.year;
        t.app.results.SearchBestMonth = c.month;
        t.app.results.ResultPeriod = 1;
        const std::size_t before = t.http.requests().size();
        t.tap(c.tap);
        t.frames(1);
        EXPECT_EQ(t.app.results.SearchBestYear, c.toYear) << c.tap << c.year << "/" << c.month;
        EXPECT_EQ(t.app.results.SearchBestMonth, c.toMonth) << c.tap << c.year << "/" << c.month;
        EXPECT_EQ(t.app.results.ResultPeriod, c.year == c.toYear && c.month == c.toMonth ? 1 : 0);
        EXPECT_EQ(t.http.requests().size(), before + 1) << "asked again all the same";
        EXPECT_EQ(t.app.engine.findFirst(c.tap)->frame, c.frame) << c.tap << c.year << c.month;
    }
}

TEST_F(ResultsScreen, TheLeftArrowActsOnPress) {
    t.network.set(true);
    enter();
    Control* left = t.app.engine.findFirst("ToolbarResultMonthLeft");
    t.input({InputEvent::press(left->x + 5, left->y + 5)});
    EXPECT_EQ(t.app.results.SearchBestMonth, 2);
    t.input({InputEvent::release(left->x + 5, left->y + 5)});
    EXPECT_EQ(t.app.results.SearchBestMonth, 2);
}

TEST_F(ResultsScreen, WaysOutOfTheScreen) {
    t.network.set(true);
    enter();
    EXPECT_EQ(t.app.engine.findFirst("ToolbarResultStars")->frame, 0);
    // the rank opens for the type shown
    EXPECT_EQ(t.app.engine.findFirst("ToolbarResultRank")->frame, 0);
    t.app.shell.Waiting = 2;
    t.tap("ToolbarResultRank");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Rank");
    EXPECT_EQ(t.app.boards.GameTypeForRank, t.app.results.GameTypeForResult);
    EXPECT_EQ(t.app.shell.Waiting, 0);
    t.tap("ToolbarRankCancel");
    t.frames(1);
    ASSERT_EQ(t.app.engine.room(), "room_Results");
    t.app.results.GameTypeForResult = 1;
    t.tap("ToolbarResultStars");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Stars");
    EXPECT_EQ(t.app.boards.RoomStarsFrom, "room_Results");
    EXPECT_EQ(t.app.boards.GameTypeForStars, 1);
    EXPECT_EQ(t.http.requests().back().url.find("StarsReadV01.php?GameType=1") != std::string::npos,
              true);
    t.tap("ToolbarStarsCancel");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Results");

    // leaving before the reply drops it
    enter();
    t.app.game.GameStart = 1;
    t.app.shell.Waiting = 1;
    t.tap("ToolbarResultCancel");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Game");
    EXPECT_EQ(t.app.game.GameStart, 0);
    EXPECT_EQ(t.app.shell.Waiting, 0);
    answer(replyBody("0002", replyRows(2)));
    EXPECT_EQ(t.app.results.DBSavedNumberRusults4, 0);
}

TEST_F(ResultsScreen, TheMenuEntryOpensTheCurrentMonthOfTheGamesType) {
    t.app.engine.gotoRoom("room_Game");
    t.frames(1);
    t.app.game.GameType = 1;
    t.app.results.ResultPeriod = 1;
    t.app.results.GameTypeForResult = 4;
    t.app.results.ResultIDPlayer = 42;
    t.clock.set({2025, 11, 20, 8, 0, 0});
    t.tap("ToolbarMenu");
    t.frames(12);
    t.tap("ToolbarGameBest");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Results");
    EXPECT_EQ(t.app.results.GameTypeForResult, 1);
    EXPECT_EQ(t.app.results.ResultIDPlayer, 0);
    EXPECT_EQ(t.app.results.ResultPeriod, 0);
    EXPECT_EQ(t.app.results.SearchBestYear, 2025);
    EXPECT_EQ(t.app.results.SearchBestMonth, 11);
}

}  // namespace
}  // namespace zubrel::test
