// The online results download: its request, the reader on good and damaged replies, where
// the current player stands, and which replies are taken.
#include <gtest/gtest.h>

#include "net/GameRead.h"
#include "results/ResultsFixture.h"

namespace zubrel::test {
namespace {

struct GameRead : ::testing::Test {
    TestApp t;
    int built = -1;  // the table mode the rows were last built for
    int destroyed = 0;
    ResultRowsHooks hooks{[this] { ++destroyed; }, [this](int mode) { built = mode; }};
    void SetUp() override {
        t.start();
        t.app.net.ServerDBName = "https://z.test/";
        t.app.player.PlayerZPN = 42;
    }
    void read(const std::string& body, int gameType = 4) {
        t.app.results.GameTypeForResult = gameType;
        net::readGames(t.app, 0, body);
    }
};

TEST_F(GameRead, RequestCarriesTypePlayerPeriodAndMonth) {
    const struct {
        int period, year, month, type, player;
        const char* url;
    } cases[] = {
        {0, 2024, 3, 4, 0,
         "https://z.test/"
         "GameReadV03.php?GameType=4&idPlayer=0&RP=0&Year=2024&Month=3&idTournament=0"},
        {1, 2024, 3, 1, 0,
         "https://z.test/"
         "GameReadV03.php?GameType=1&idPlayer=0&RP=1&Year=2024&Month=3&idTournament=0"},
        {0, 2018, 12, 4, 42,
         "https://z.test/"
         "GameReadV03.php?GameType=4&idPlayer=42&RP=0&Year=2018&Month=12&idTournament=0"},
        {0, 2026, 1, 1, -1,
         "https://z.test/"
         "GameReadV03.php?GameType=1&idPlayer=-1&RP=0&Year=2026&Month=1&idTournament=0"},
    };
    for (const auto& c : cases) {
        t.app.results.ResultPeriod = c.period;
        t.app.results.SearchBestYear = c.year;
        t.app.results.SearchBestMonth = c.month;
        EXPECT_EQ(gameReadUrl(t.app, 0, c.type, c.player), c.url);
    }
}

TEST_F(GameRead, TournamentRequestAsksForTheSelectedTournamentOnly) {
    t.app.tournament.Tournaments[3].TournamentId = 77;
    t.app.tournament.Tournaments[3].TournamentType = 1;
    t.app.tournament.TournamentI = 3;
    t.app.results.ResultPeriod = 0;
    EXPECT_EQ(gameReadUrl(t.app, 1, 4, 42),
              "https://z.test/GameReadV03.php?GameType=1&idPlayer=0&RP=1&Year=0&Month=0"
              "&idTournament=77");
    t.app.tournament.TournamentI = -1;
    EXPECT_EQ(gameReadUrl(t.app, 1, 4, 42), "");

    // the tournament's type decides which list is filled
    t.app.tournament.TournamentI = 3;
    t.app.results.GameTypeForResult = 4;
    ReplyRow r;
    r.type = 1;
    net::readGames(t.app, 1, replyBody("0001", {replyLine(r)}));
    EXPECT_EQ(t.app.results.GameTypeForResult, 1);
    EXPECT_EQ(t.app.results.DBSaved1[0].SavedID, r.id);
}

TEST_F(GameRead, CallWithoutNetworkShowsTheLocalListAndSendsNothing) {
    t.network.set(false);
    fillLocal(t.app, 4, 2);
    t.app.results.DBSavedNumberRusults4 = 9;
    t.app.results.ResultOnline = 1;
    net::requestGames(t.app, 0, 4, 0, hooks);
    EXPECT_EQ(t.app.results.ResultOnline, 0);
    EXPECT_EQ(t.app.results.DBSavedNumberRusults4, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(t.http.requests().empty());
    EXPECT_EQ(t.app.shell.Waiting, 0);
}

TEST_F(GameRead, CallPostsAndOnlyTheReplyToTheLastRequestIsRead) {
    t.network.set(true);
    net::requestGames(t.app, 0, 4, 0, hooks);
    net::requestGames(t.app, 0, 4, 0, hooks);
    ASSERT_EQ(t.http.requests().size(), 2u);
    EXPECT_EQ(t.http.requests()[1].method, "POST");
    EXPECT_EQ(t.app.results.ResultOnline, 1);
    EXPECT_EQ(t.app.results.DBGameRead, t.http.requests()[1].id);
    EXPECT_EQ(t.app.shell.Waiting, 1);
    EXPECT_EQ(built, -1) << "no rows before the reply";

    t.app.results.GameTypeForResult = 4;
    const std::string body = replyBody("0002", replyRows(2));
    net::receiveGames(t.app, 0, {t.http.requests()[0].id, 0, body}, hooks);
    EXPECT_EQ(t.app.results.DBSavedNumberRusults4, 0) << "an older request's reply";
    net::receiveGames(t.app, 0, {t.app.results.DBGameRead, 7, body}, hooks);
    EXPECT_EQ(t.app.results.DBSavedNumberRusults4, 0) << "a failed reply";
    EXPECT_EQ(t.app.shell.Waiting, 1) << "the sign stays on after a failed reply";
    net::receiveGames(t.app, 0, {t.app.results.DBGameRead, 0, body}, hooks);
    EXPECT_EQ(t.app.results.DBSavedNumberRusults4, 2);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(t.app.shell.Waiting, 0);
}

TEST_F(GameRead, ReadsEveryFieldOfARow) {
    ReplyRow r;
    r.id = 2000000001;
    r.name = "Player7";
    r.cells[0] = 3;
    r.cells[6] = 0;
    r.cells[25] = -45;
    r.cells[67] = 530;
    r.cells[50] = -301;
    read(replyBody("0001", {replyLine(r)}));
    const ResultRecord& got = t.app.results.DBSaved4[0];
    EXPECT_EQ(got.SavedID, 2000000001);
    EXPECT_EQ(got.SavedGameType, 4);
    EXPECT_EQ(got.SavedYear, 2024);
    EXPECT_EQ(got.SavedMonth, 3);
    EXPECT_EQ(got.SavedDay, 5);
    EXPECT_EQ(got.SavedHour, 9);
    EXPECT_EQ(got.SavedMinute, 7);
    EXPECT_EQ(got.SavedSecond, 30);
    EXPECT_EQ(got.SavedPlayerZPN, "42");
    EXPECT_EQ(got.SavedName, "Player7") << "the 23 filling characters are dropped";
    EXPECT_EQ(got.SavedResult, 1234);
    EXPECT_EQ(got.SavedMainTable[0], 3);
    EXPECT_EQ(got.SavedMainTable[6], 0);
    EXPECT_EQ(got.SavedMainTable[25], -45);
    EXPECT_EQ(got.SavedMainTable[50], -301);
    EXPECT_EQ(got.SavedMainTable[67], 530);
    EXPECT_EQ(got.SavedMainTable[1], -201);
    EXPECT_EQ(got.SavedPlayerLevel, 17);
    // a name with letters beyond ASCII keeps the later fields in place
    r.name = "Žiga Čop";
    read(replyBody("0001", {replyLine(r)}), 1);
    EXPECT_EQ(t.app.results.DBSaved1[0].SavedName, "Žiga Čop");
    EXPECT_EQ(t.app.results.DBSaved1[0].SavedResult, 1234);
    EXPECT_EQ(t.app.results.DBSaved4[0].SavedName, "Player7") << "only the shown type is filled";
}

TEST_F(GameRead, DamagedRepliesYieldOnlyTheRowsThatRead) {
    const std::vector<std::string> good = replyRows(5);
    std::string lettered = good[2];
    lettered[77] = 'x';  // inside the result
    std::string letteredCell = good[2];
    letteredCell[100] = 'O';
    std::string bigId = good[2];
    bigId.replace(0, 10, "9999999999");
    const struct {
        const char* what;
        std::string body;
        int rows;
    } cases[] = {
        {"as announced", replyBody("0005", good), 5},
        {"fewer lines than the count", replyBody("0009", good), 5},
        {"fewer rows announced than sent", replyBody("0002", good), 2},
        {"a last line without its end", replyBody("0005", {good[0], good[1]}) + good[2], 2},
        {"a line cut short", replyBody("0005", {good[0], good[1].substr(0, 300), good[2]}), 1},
        {"letters in the result", replyBody("0005", {good[0], good[1], lettered, good[3]}), 2},
        {"letters in a cell", replyBody("0005", {good[0], good[1], letteredCell, good[3]}), 2},
        {"an id beyond the numbers kept", replyBody("0005", {good[0], good[1], bigId}), 2},
        {"letters in the count", replyBody("00x5", good), 0},
        {"no count", "", 0},
        {"a count of 0", replyBody("0000", good), 0},
        {"a short failure code", "-1", 0},
    };
    for (const auto& c : cases) {
        t.app.results.DBSavedNumberRusults1 = t.app.results.DBSavedNumberRusults4 = 77;
        read(c.body);
        EXPECT_EQ(t.app.results.DBSavedNumberRusults4, c.rows) << c.what;
        EXPECT_EQ(t.app.results.DBSavedNumberRusults1, c.rows) << c.what;
    }
    // a count above the list's capacity reads as far as the list holds
    read(replyBody("0120", replyRows(120)));
    EXPECT_EQ(t.app.results.DBSavedNumberRusults4, 100);
    EXPECT_EQ(t.app.results.DBSaved4[99].SavedName, "R99");
}

TEST_F(GameRead, TheLastRowOfTheCurrentPlayerGivesPlaceAndResult) {
    std::vector<std::string> rows = replyRows(12);
    for (int i : {4, 9}) {
        ReplyRow r;
        r.zpn = 42;
        r.result = 900 + i;
        rows[static_cast<std::size_t>(i)] = replyLine(r);
    }
    read(replyBody("0012", rows));
    EXPECT_EQ(t.app.results.DBSavedMe, 1);
    EXPECT_EQ(t.app.results.DBSavedMePlace, 10);
    EXPECT_EQ(t.app.results.DBSavedMeResult, 909);

    // in a tournament's standings, best first, the player's score is the best game
    t.app.tournament.Tournaments[0].TournamentType = 4;
    t.app.tournament.TournamentI = 0;
    net::readGames(t.app, 1, replyBody("0012", rows));
    EXPECT_EQ(t.app.results.DBSavedMePlace, 5);
    EXPECT_EQ(t.app.results.DBSavedMeResult, 904);

    // a list without the player clears the mark but keeps the place and result
    read(replyBody("0003", replyRows(3)));
    EXPECT_EQ(t.app.results.DBSavedMe, 0);
    EXPECT_EQ(t.app.results.DBSavedMePlace, 5);
    EXPECT_EQ(t.app.results.DBSavedMeResult, 904);
}

}  // namespace
}  // namespace zubrel::test
