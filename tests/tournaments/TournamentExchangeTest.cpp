// The tournament calls: what is sent, and how each reply reader takes well-formed and
// damaged bodies.
#include <gtest/gtest.h>

#include "TournamentReplies.h"
#include "net/GameSaveResponse.h"
#include "net/ResultsSync.h"
#include "net/TournamentLink.h"
#include "storage/SettingsFile.h"
#include "support/TestApp.h"
#include "tournaments/TournamentExchange.h"
#include "tournaments/TournamentFile.h"
#include "tournaments/TournamentModel.h"

namespace zubrel::test {
namespace {

struct Exchange : ::testing::Test {
    TestApp t;
    TournamentState& ts = t.app.tournament;
    void SetUp() override {
        core::resetState(t.app);
        t.network.set(true);
        t.app.net.ServerDBName = "http://127.0.0.1/";
        t.app.player.PlayerZPN = 42;
        t.app.player.PlayerName = "Ana";
        t.app.player.PlayerPassword = "pw";
        t.app.player.PasswordsForThisRunTold = 1;
        t.clock.set({2026, 3, 5, 12, 0, 0});
    }
    // A message box seen and closed, so the next notice is told apart from none.
    void mark() {
        t.dialogs.showMessage("none");
        t.dialogs.confirm();
    }
    std::string lastUrl() const {
        return t.http.requests().empty() ? "" : t.http.requests().back().url;
    }
    // Two tournaments in the list, the player joined in the second (type 1, two games).
    void joinedList() {
        TournamentRow a, b;
        a.id = 7;
        a.type = 4;
        b.id = 8;
        tournaments::readList(t.app, tournamentBody({a, b}));
        tournaments::readEntries(t.app, entryBody({{8, 1, 2}}));
        tournaments::updateStatus(t.app);
    }
};

TEST_F(Exchange, ListReaderTakesOnlyTheRowsPresent) {
    TournamentRow a, b;
    a.id = 7;
    a.name = "A%b";
    b.id = 8;
    b.type = 4;
    b.value = 30;
    std::string cut = tournamentLine(b);
    cut = cut.substr(0, 120) + "<br>";
    std::string bad = tournamentLine(b);
    bad.replace(159, 3, "x1y");
    struct Case {
        const char* what;
        std::string body;
        int count;  // -1: the reply changes nothing
    };
    const Case cases[] = {
        {"two rows", tournamentBody({a, b}), 2},
        {"announces five, holds two", tournamentBody({a, b}, 5), 2},
        {"announces a billion", tournamentBody({a, b}, 999999999), 2},
        {"announces none", tournamentBody({a, b}, 0), 0},
        {"second row cut short", tournamentBody({a}, 2) + cut, 1},
        {"second row damaged", tournamentBody({a}, 2) + bad, 1},
        {"last row without its end", tournamentBody({a}, 2) + tournamentLine(b).substr(0, 179), 1},
        {"no count", "<html>busy</html>", -1},
        {"empty", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ts.TournamentsCount = 3;  // a list from before
        const std::size_t sent = t.http.requests().size();
        tournaments::readList(t.app, c.body);
        if (c.count < 0) {
            EXPECT_EQ(ts.TournamentsCount, 3);
            EXPECT_EQ(t.http.requests().size(), sent);
            continue;
        }
        EXPECT_EQ(ts.TournamentsCount, c.count);
        // every list is followed by the player's entries, and is kept for the next start
        EXPECT_EQ(lastUrl(), "http://127.0.0.1/TournamentPlayerRead.php?idPlayer=42");
        EXPECT_EQ(t.files.readIni(kTournamentFile).getInt("T0", "TournamentCount"), c.count);
    }
    tournaments::readList(t.app, tournamentBody({a, b}));
    const TournamentRecord& r = ts.Tournaments[1];
    EXPECT_EQ(ts.Tournaments[0].TournamentName, "Ab");
    EXPECT_EQ(r.TournamentId, 8);
    EXPECT_EQ(r.TournamentType, 4);
    EXPECT_EQ(r.TournamentActiveFrom, b.activeFrom);
    EXPECT_EQ(r.TournamentActiveTo, b.activeTo);
    EXPECT_EQ(r.TournamentBegin, b.begin);
    EXPECT_EQ(r.TournamentEnd, b.end);
    EXPECT_EQ(r.TournamentMaxGames, 2);
    EXPECT_EQ(r.TournamentValue, 30);
}

TEST_F(Exchange, EntriesReaderFindsTheListIndexAndBoundsItsRows) {
    TournamentRow a, b;
    a.id = 7;
    b.id = 8;
    tournaments::readList(t.app, tournamentBody({a, b}));
    ts.TournamentI = 1;
    tournaments::readEntries(t.app, entryBody({{8, 1, 2}, {99, 1, 1}, {7, 2, 0}}, 1000));
    ASSERT_EQ(ts.TournamentPlayerCount, 3);
    EXPECT_EQ(ts.TournamentPlayer[0].TournamentPlayerLocalID, 1);
    EXPECT_EQ(ts.TournamentPlayer[1].TournamentPlayerLocalID, -1);  // not in the list
    EXPECT_EQ(ts.TournamentPlayer[2].TournamentPlayerLocalID, 0);
    EXPECT_EQ(ts.TournamentPlayer[2].TournamentPlayerStatus, 2);
    EXPECT_EQ(ts.TournamentJILT, 0);

    std::vector<EntryRow> many(150, EntryRow{8, 1, 1});
    tournaments::readEntries(t.app, entryBody(many));
    EXPECT_EQ(ts.TournamentPlayerCount, ts.PlayerTournamentJoinedMax);
    tournaments::readEntries(t.app, "garbage");
    EXPECT_EQ(ts.TournamentPlayerCount, ts.PlayerTournamentJoinedMax);
    tournaments::readEntries(t.app, entryBody({}));
    EXPECT_EQ(ts.TournamentPlayerCount, 0);
    EXPECT_EQ(ts.TournamentJILT, -1);
}

TEST_F(Exchange, JoinLeaveAndJoinAgain) {
    joinedList();
    tournaments::readEntries(t.app, entryBody({}));
    tournaments::requestJoin(t.app, 1, 42, 1);
    EXPECT_EQ(lastUrl(),
              "http://127.0.0.1/TournamentPlayerJoin.php?idTournament=8&idPlayer=42&Status=1"
              "&GamesLeft=2&pass=pw");
    EXPECT_EQ(ts.TournamentIForJoin, 1);
    struct Case {
        const char* body;
        int status;  // of the entry afterwards; 0: none
        int games;
        const char* message;
    };
    const Case cases[] = {
        {"-1", 0, 0, "Tournament join error"},
        {"abc", 0, 0, "Tournament join error"},
        {"", 0, 0, "Tournament join error"},
        {"5", 0, 0, "Tournament join error"},
        {"1", 1, 2, "none"},
        {"2", 2, 2, "none"},
        {"1<br>", 1, 2, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        mark();
        tournaments::readJoin(t.app, c.body);
        EXPECT_EQ(t.dialogs.lastMessage(), c.message);
        const int j = tournamentEntryFor(ts, 1);
        if (c.status == 0) {
            EXPECT_EQ(j, -1);
            continue;
        }
        ASSERT_NE(j, -1);
        EXPECT_EQ(ts.TournamentPlayerCount, 1);
        EXPECT_EQ(ts.TournamentPlayer[static_cast<std::size_t>(j)].TournamentPlayerStatus,
                  c.status);
        EXPECT_EQ(ts.TournamentPlayer[static_cast<std::size_t>(j)].TournamentPlayerGamesLeft,
                  c.games);
    }
}

TEST_F(Exchange, NewGameOffersTheLastJoinedTournamentOfItsType) {
    joinedList();
    t.app.game.GameType = 1;
    tournaments::offerTournamentGame(t.app);
    EXPECT_EQ(t.app.shell.DialogMessage, 1);
    EXPECT_EQ(ts.TournamentIForGame, 1);

    struct Case {
        const char* what;
        int type;
        bool network;
        int games;
        bool offered;
    };
    const Case cases[] = {
        {"other type", 4, true, 2, false},
        {"no network", 1, false, 2, false},
        {"no games left", 1, true, 0, false},
        {"type and games", 1, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.app.shell.DialogMessage = -1;
        t.app.game.GameType = c.type;
        t.network.set(c.network);
        ts.TournamentPlayer[0].TournamentPlayerGamesLeft = c.games;
        tournaments::offerTournamentGame(t.app);
        EXPECT_EQ(t.app.shell.DialogMessage, c.offered ? 1 : -1);
    }
    // An earlier entry of the right type is not considered.
    tournaments::readEntries(t.app, entryBody({{8, 1, 2}, {7, 1, 2}}));
    t.app.shell.DialogMessage = -1;
    t.app.game.GameType = 1;
    tournaments::offerTournamentGame(t.app);
    EXPECT_EQ(t.app.shell.DialogMessage, -1);
}

TEST_F(Exchange, GameStartRepliesAndASecondTap) {
    joinedList();
    ts.TournamentIForGame = 1;
    tournaments::requestGameStart(t.app, 1, 42);
    const std::size_t sent = t.http.requests().size();
    EXPECT_EQ(lastUrl(),
              "http://127.0.0.1/TournamentGameStart.php?idTournament=8&idPlayer=42&pass=pw");
    tournaments::requestGameStart(t.app, 1, 42);  // second tap while pending
    EXPECT_EQ(t.http.requests().size(), sent);

    struct Case {
        const char* body;
        const char* message;
    };
    const Case refused[] = {
        {"-3", "Please join the tournament"},  {"-2", "No games available"},
        {"-1", "Tournament game start error"}, {"0", "Tournament game start error"},
        {"-7", "Tournament game start error"}, {"12x", "Tournament game start error"},
        {"", "Tournament game start error"},   {"99999999999", "Tournament game start error"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.body);
        t.app.shell.DialogMessage = 1;
        mark();
        tournaments::readGameStart(t.app, c.body);
        EXPECT_EQ(t.dialogs.lastMessage(), c.message);
        EXPECT_EQ(ts.TournamentPlay, 0);
        EXPECT_EQ(ts.TournamentGameID, 0);
        EXPECT_EQ(t.app.shell.DialogMessage, 1);
        EXPECT_EQ(ts.TournamentPlayer[0].TournamentPlayerGamesLeft, 2);
    }
    // The reply frees the card for a new start.
    t.http.reply(t.http.requests().back().id, 0, "31");
    for (const HttpReply& r : t.http.poll()) tournaments::receiveGameStart(t.app, r);
    EXPECT_EQ(ts.TournamentGameID, 31);
    EXPECT_EQ(ts.TournamentPlay, 1);
    EXPECT_EQ(t.app.shell.DialogMessage, -1);
    EXPECT_EQ(ts.DBTournamentGameStart, -1);
    // A start may have cost nothing (a game quit before, answered again): the games left
    // are the service's, asked for at once, not counted down here.
    EXPECT_EQ(ts.TournamentPlayer[0].TournamentPlayerGamesLeft, 2);
    EXPECT_EQ(lastUrl(), "http://127.0.0.1/TournamentPlayerRead.php?idPlayer=42");
    EXPECT_EQ(ts.DBTournamentPlayerRead, t.http.requests().back().id);
}

// Joining and starting a game are the player's taps: a transfer that fails says so. The
// link is the game's own: it stays silent and waits for the next upload.
TEST_F(Exchange, TransferFailuresSayItOnlyForThePlayersRequests) {
    joinedList();
    const std::string unreachable =
        "The service could not be reached#Check the connection and try again";
    tournaments::requestJoin(t.app, 1, 42, 2);  // leave
    mark();
    t.http.fail(ts.DBTournamentJoin, HttpFailure::Unreachable);
    for (const HttpReply& r : t.http.poll()) tournaments::receiveJoin(t.app, r);
    EXPECT_EQ(t.dialogs.lastMessage(), unreachable) << "join or leave";
    EXPECT_EQ(ts.TournamentPlayer[0].TournamentPlayerStatus, 1) << "still joined";

    ts.TournamentIForGame = 1;
    t.app.shell.DialogMessage = 1;
    tournaments::requestGameStart(t.app, 1, 42);
    mark();
    t.http.fail(ts.DBTournamentGameStart, HttpFailure::Unreachable);
    for (const HttpReply& r : t.http.poll()) tournaments::receiveGameStart(t.app, r);
    EXPECT_EQ(t.dialogs.lastMessage(), unreachable) << "game start";
    EXPECT_EQ(t.app.shell.DialogMessage, 1) << "the dialog stays for another tap";
    EXPECT_EQ(ts.DBTournamentGameStart, -1);

    ts.TournamentPlay = 1;
    ts.TournamentGameID = 31;
    net::sendTournamentLink(t.app, 31, 900);
    mark();
    t.http.fail(t.app.net.DBTournamentGameSave, HttpFailure::Unreachable);
    t.app.engine.requests().deliver();
    EXPECT_EQ(t.dialogs.lastMessage(), "none") << "link";
    EXPECT_EQ(ts.TournamentPlay, 1);
}

TEST_F(Exchange, LinkReplyEndsTheTournamentGameWhenStoredOrRefusedForGood) {
    struct Case {
        const char* body;
        bool ended;
        const char* message;
    };
    const Case cases[] = {
        {"-1", false, "Database Error"},
        {"", false, "Database Error"},
        {"  ", false, "Database Error"},
        {"-4", false, "Database Error"},
        {"1", true, "none"},
        {"-2", true,
         "The tournament closed before this game was sent.#The game stays among your results."},
        {"-3", true, "This game does not count for the tournament.#It stays among your results."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ts.TournamentPlay = 1;
        ts.TournamentGameID = 31;
        t.app.net.TournamentGameLocalID = 5;
        mark();
        net::sendTournamentLink(t.app, 31, 900);
        EXPECT_EQ(lastUrl(),
                  "http://127.0.0.1/TournamentGameSave.php?idTournamentGame=31&idGame=900");
        t.http.reply(t.app.net.DBTournamentGameSave, 0, c.body);
        t.app.engine.requests().deliver();
        EXPECT_EQ(ts.TournamentPlay, c.ended ? 0 : 1);
        EXPECT_EQ(ts.TournamentGameID, c.ended ? 0 : 31);
        EXPECT_EQ(t.dialogs.lastMessage(), c.message);
    }
}

// The service took the tournament game, and its link got no answer: the next upload pass,
// of this run or a later one, sends the link again.
TEST_F(Exchange, ALinkWithoutAnswerIsSentAgainByTheNextPass) {
    ts.TournamentPlay = 1;
    ts.TournamentGameID = 31;
    t.app.net.TournamentGameLocalID = 5;
    t.app.net.TournamentLinkGameID = 900;
    storage::saveSettings(t.app);
    net::sendTournamentLink(t.app, 31, 900);
    t.http.reply(t.app.net.DBTournamentGameSave, 1, "");  // no answer
    t.app.engine.requests().deliver();
    EXPECT_EQ(ts.TournamentPlay, 1);

    const std::string server = t.app.net.ServerDBName;
    core::resetState(t.app);  // a new run
    t.app.net.ServerDBName = server;
    storage::loadSettings(t.app);
    const std::size_t before = t.http.requests().size();
    net::syncResults(t.app);
    ASSERT_EQ(t.http.requests().size(), before + 1);
    EXPECT_EQ(lastUrl(), "http://127.0.0.1/TournamentGameSave.php?idTournamentGame=31&idGame=900");
    t.http.reply(t.app.net.DBTournamentGameSave, 0, "1");
    t.app.engine.requests().deliver();
    EXPECT_EQ(ts.TournamentPlay, 0);
    net::syncResults(t.app);
    EXPECT_EQ(t.http.requests().size(), before + 1) << "nothing left to send";
}

TEST_F(Exchange, PendingLinkSurvivesARestartAndIsNotReplacedByANewGame) {
    ts.TournamentPlay = 1;
    ts.TournamentGameID = 31;
    t.app.results.SavedGameCurrentID = 5;
    net::rememberTournamentUpload(t.app);  // the tournament game, saved offline
    EXPECT_EQ(t.app.net.TournamentGameLocalID, 5);

    core::resetState(t.app);  // a new run
    ASSERT_EQ(ts.TournamentPlay, 0);
    storage::loadSettings(t.app);
    EXPECT_EQ(ts.TournamentPlay, 1);
    EXPECT_EQ(ts.TournamentGameID, 31);
    EXPECT_EQ(t.app.net.TournamentGameLocalID, 5);

    // A new game while the link waits keeps it, offers nothing, and its own save does not
    // take the tournament game's place.
    joinedList();
    t.app.game.GameType = 1;
    tournaments::offerTournamentGame(t.app);
    EXPECT_EQ(ts.TournamentGameID, 31);
    EXPECT_EQ(t.app.shell.DialogMessage, -1);
    t.app.results.SavedGameCurrentID = 6;
    net::rememberTournamentUpload(t.app);
    EXPECT_EQ(t.app.net.TournamentGameLocalID, 5);

    // Quitting the tournament game drops the kept link, also for the next run.
    ts.TournamentPlay = 0;
    tournaments::offerTournamentGame(t.app);
    EXPECT_EQ(t.app.net.TournamentGameLocalID, 0);
    core::resetState(t.app);
    storage::loadSettings(t.app);
    EXPECT_EQ(ts.TournamentPlay, 0);
    EXPECT_EQ(t.app.net.TournamentGameLocalID, 0);
}

}  // namespace
}  // namespace zubrel::test
