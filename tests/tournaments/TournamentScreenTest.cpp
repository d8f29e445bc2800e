// The tournament screens on the fake platform: the game screen's event controls and
// tournament-game card, the tournament screen's join card and standings, the stars screen.
#include <gtest/gtest.h>

#include "TournamentReplies.h"
#include "leaderboards/StarsLoad.h"
#include "platform/Keys.h"
#include "support/TestApp.h"
#include "tournaments/TournamentExchange.h"

namespace zubrel::test {
namespace {

struct Screens : ::testing::Test {
    TestApp t;
    TournamentState& ts = t.app.tournament;
    void SetUp() override {
        t.clock.set({2026, 3, 10, 12, 0, 0});
        t.start();
        t.frames(12);
        t.app.net.ServerDBName = "https://z.test/";
        t.app.player.PlayerZPN = 42;
        t.app.player.PlayerName = "Ana";
        t.app.player.PasswordsForThisRunTold = 1;
        t.network.set(true);
    }
    // The list: a running type 1 tournament of two games, then one not started yet.
    void list() {
        TournamentRow a, b;
        a.id = 8;
        a.activeFrom = {2026, 3, 1, 0, 0, 0};
        a.activeTo = {2026, 3, 20, 0, 0, 0};
        a.begin = {2026, 3, 2, 0, 0, 0};
        b.id = 9;
        b.type = 4;
        b.activeFrom = {2026, 3, 21, 0, 0, 0};
        b.begin = {2026, 3, 25, 0, 0, 0};
        tournaments::readList(t.app, tournamentBody({a, b}));
    }
    std::size_t sentTo(const std::string& endpoint) const {
        std::size_t n = 0;
        for (const auto& r : t.http.requests()) n += r.url.find(endpoint) != std::string::npos;
        return n;
    }
    int lastId(const std::string& endpoint) const {
        for (auto it = t.http.requests().rbegin(); it != t.http.requests().rend(); ++it) {
            if (it->url.find(endpoint) != std::string::npos) return it->id;
        }
        return -1;
    }
    void answer(const std::string& endpoint, const std::string& body) {
        t.http.reply(lastId(endpoint), 0, body);
        t.frames(1);
    }
    void enterGame() {
        t.app.game.GameStart = 1;
        t.app.engine.gotoRoom("room_Game");
        t.frames(2);
    }
};

TEST_F(Screens, NewGameOffersTheTournamentAndOneTapStartsIt) {
    list();
    tournaments::readEntries(t.app, entryBody({{8, 1, 2}}));
    t.app.game.GameType = 1;
    enterGame();
    ASSERT_EQ(t.app.shell.DialogMessage, 1);
    EXPECT_EQ(ts.TournamentIForGame, 0);
    t.key(keys::Escape);  // the way out of the dialog is the ordinary game
    EXPECT_EQ(t.app.shell.DialogMessage, -1);
    EXPECT_EQ(ts.TournamentIForGame, -1);
    enterGame();
    ASSERT_EQ(t.app.shell.DialogMessage, 1);
    t.tap("DialogMessageNewForTournament");
    t.tap("DialogMessageNewForTournament");  // a second tap while the start is pending
    EXPECT_EQ(sentTo("TournamentGameStart.php"), 1u);
    answer("TournamentGameStart.php", "0");  // not an id
    EXPECT_EQ(t.app.shell.DialogMessage, 1);
    EXPECT_EQ(t.dialogs.lastMessage(), "Tournament game start error");
    t.dialogs.confirm();
    t.tap("DialogMessageNewForTournament");
    answer("TournamentGameStart.php", "77");
    EXPECT_EQ(t.app.shell.DialogMessage, -1);
    EXPECT_EQ(ts.TournamentPlay, 1);
    EXPECT_EQ(ts.TournamentGameID, 77);
    // The games left are what the service's entries say after the start.
    answer("TournamentPlayerRead.php", entryBody({{8, 1, 1}}));
    EXPECT_EQ(ts.TournamentPlayer[0].TournamentPlayerGamesLeft, 1);
}

TEST_F(Screens, EventRowOpensTheTournamentScreenAndTheMenuCloses) {
    list();
    enterGame();
    EXPECT_EQ(sentTo("TournamentRead.php"), 1u);  // the game screen entered for a new game
    t.tap("ToolbarMenu");
    t.frames(12);
    ASSERT_EQ(ts.TournamentAI, 0);
    t.tap("ToolbarBackgroundEventOne1");
    t.frames(2);
    EXPECT_EQ(t.app.engine.room(), "room_Tournament");
    EXPECT_EQ(ts.TournamentI, 1);
    EXPECT_EQ(t.app.shell.MenuExt, 0);
    EXPECT_EQ(sentTo("idTournament=9"), 1u);  // the standings of the tournament shown
}

TEST_F(Screens, EventControlsWithoutAnActiveTournamentOrANetwork) {
    enterGame();  // no tournament in the list
    Control* button = t.app.engine.findFirst("ToolbarGameEventN");
    ASSERT_NE(button, nullptr);
    t.frames(5);
    EXPECT_EQ(button->speed, 0);
    t.tap("ToolbarGameEventN");
    t.frames(2);
    EXPECT_EQ(t.app.engine.room(), "room_Game");

    list();
    t.frames(2);
    EXPECT_GT(button->speed, 0);  // the active tournament runs: the cup turns
    t.network.set(false);
    t.tap("ToolbarGameEventN");
    t.frames(2);
    EXPECT_EQ(t.app.engine.room(), "room_Game");
    EXPECT_EQ(t.dialogs.lastMessage(), "No internet connection");
    t.dialogs.confirm();
    t.network.set(true);
    t.app.player.PlayerName = "NR";
    t.tap("ToolbarGameEventN");
    t.frames(2);
    EXPECT_EQ(t.app.engine.room(), "room_Game");
}

TEST_F(Screens, JoinLeaveAndJoinAgainOnTheTournamentScreen) {
    list();
    enterGame();
    t.tap("ToolbarGameEventN");
    t.frames(2);
    ASSERT_EQ(t.app.engine.room(), "room_Tournament");
    answer("GameReadV03.php", "0000<br>");
    answer("TournamentPlayerRead.php", entryBody({}));
    EXPECT_EQ(ts.TournamentJILT, -1);
    // the enabled label in the ordinary text colour, on a face light enough for it
    const auto join = t.canvas.texts("Join");
    ASSERT_EQ(join.size(), 1u);
    EXPECT_EQ(join[0].style.color, t.app.shell.ColorText);
    t.tap("ToolbarTournamentJoin");
    EXPECT_EQ(sentTo("TournamentPlayerJoin.php"), 1u);
    answer("TournamentPlayerJoin.php", "1");
    EXPECT_EQ(ts.TournamentPlayer[0].TournamentPlayerStatus, 1);
    EXPECT_EQ(ts.TournamentPlayer[0].TournamentPlayerGamesLeft, 2);
    t.frames(1);
    t.tap("ToolbarTournamentLeave");
    EXPECT_NE(t.http.requests().back().url.find("Status=2"), std::string::npos);
    answer("TournamentPlayerJoin.php", "2");
    EXPECT_EQ(ts.TournamentPlayer[0].TournamentPlayerStatus, 2);
    t.tap("ToolbarTournamentLeave");
    EXPECT_NE(t.http.requests().back().url.find("Status=1"), std::string::npos);
    answer("TournamentPlayerJoin.php", "1");
    EXPECT_EQ(ts.TournamentPlayer[0].TournamentPlayerStatus, 1);
    EXPECT_EQ(ts.TournamentPlayer[0].TournamentPlayerGamesLeft, 2);
}

TEST_F(Screens, WithoutANetworkTheTournamentScreenShowsNoStandings) {
    t.app.results.SavedNumberRusults1 = 1;  // a game of the device's own
    list();
    ts.TournamentI = 0;
    const std::size_t sent = t.http.requests().size();
    t.network.set(false);
    t.app.results.ResultFromGame = 1;
    t.app.engine.gotoRoom("room_Tournament");
    t.frames(2);
    EXPECT_TRUE(t.app.engine.find("ResultTableResultOne").empty());
    EXPECT_EQ(t.http.requests().size(), sent);
}

TEST_F(Screens, StarsFromTheTournamentScreenStartWithType4AndGoBack) {
    list();
    ts.TournamentI = 0;
    t.app.results.ResultFromGame = 1;
    t.app.engine.gotoRoom("room_Tournament");
    t.frames(2);
    t.tap("ToolbarTournamentStars");
    t.frames(2);
    ASSERT_EQ(t.app.engine.room(), "room_Stars");
    EXPECT_EQ(t.app.boards.GameTypeForStars, 4);
    EXPECT_EQ(t.http.requests().back().url, "https://z.test/StarsReadV01.php?GameType=4");
    EXPECT_EQ(t.app.boards.DBStarsNumberRusults4, -1);
    t.key(keys::Escape);
    t.frames(2);
    EXPECT_EQ(t.app.engine.room(), "room_Tournament");
    t.key(keys::Escape);
    t.frames(2);
    EXPECT_EQ(t.app.engine.room(), "room_Game");
}

TEST_F(Screens, StarsWithoutRowsSayItInBlackOnAPlateOnlyOnceRead) {
    t.app.results.GameTypeForResult = 1;
    t.app.engine.gotoRoom("room_Stars");
    t.frames(2);
    const std::string empty = "No stars yet for this type of game";
    EXPECT_TRUE(t.canvas.texts(empty).empty()) << "said while the load is under way";
    answer("StarsReadV01.php", "0000<br>");
    const auto said = t.canvas.texts(empty);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].style.color, (Color{0, 0, 0}));
    EXPECT_EQ(t.canvas.sprites("spr_StarsEmptyNote").size(), 1u);
}

TEST_F(Screens, StarsReaderTakesTheRowsPresent) {
    auto row = [](int zpn, const char* name, const char* stars, int place, int result, int level) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "%03d%08d %-30s %10s %08d %08d %04d<br>", 1, zpn, name,
                      stars, place, result, level);
        std::string s = buf;
        for (std::size_t i = 12; i < 42; ++i) {
            if (s[i] == ' ') s[i] = '%';
        }
        return s;
    };
    const std::string a = row(42, "Ana", "12.5", 1, 280, 23), b = row(7, "Bor", "0", 2, 250, 3);
    struct Case {
        const char* what;
        std::string body;
        int count;
    };
    const Case cases[] = {
        {"two rows", "0002<br>" + a + b, 2},
        {"announces 9000", "9000<br>" + a + b, 2},
        {"none", "0000<br>", 0},
        {"stars not a number", "0002<br>" + a + row(7, "Bor", "1.2.3", 2, 250, 3), 1},
        {"cut short", "0002<br>" + a + b.substr(0, 60) + "<br>", 1},
        {"garbage", "oops", 0},
    };
    t.app.boards.GameTypeForStars = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leaderboards::readStars(t.app, c.body);
        EXPECT_EQ(t.app.boards.DBStarsNumberRusults1, c.count);
        EXPECT_EQ(t.app.boards.DBStars1.size(), static_cast<std::size_t>(c.count));
    }
    leaderboards::readStars(t.app, "0002<br>" + a + b);
    const StarsRecord& r = t.app.boards.DBStars1[0];
    EXPECT_EQ(r.DBStarsPlayerZPN, 42);
    EXPECT_EQ(r.DBStarsName, "Ana");
    EXPECT_DOUBLE_EQ(r.DBStarsResult, 12.5);
    EXPECT_EQ(r.DBStarsNTPlace, 1);
    EXPECT_EQ(r.DBStarsNTMResult, 280);
    EXPECT_EQ(r.DBStarsPlayerLevel, 23);
}

}  // namespace
}  // namespace zubrel::test
