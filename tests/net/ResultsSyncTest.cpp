// Upload passes: which games go in which slot, and what their replies do.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "net/GameSaveResponse.h"
#include "net/ResultsSync.h"
#include "net/UploadLine.h"

namespace zubrel {
namespace {

using test::TestApp;

constexpr const char* kBase = "https://zubrel.test/";

class ResultsSync : public ::testing::Test {
  protected:
    ResultsSync() {
        t.app.net.ServerDBName = kBase;
        t.network.set(true);
        t.app.player.PlayerZPN = 7;
        t.app.player.PlayerName = "Ana";
        t.app.player.PlayerPassword = "ana pw";
    }
    // Appends a stored game of a player to the local list of its type.
    ResultRecord& store(int type, int id, const std::string& zpn) {
        int& count = t.app.results.localCount(type);
        ResultRecord& r = t.app.results.local(type)[static_cast<std::size_t>(count++)];
        r.SavedID = id;
        r.SavedGameType = type;
        r.SavedPlayerZPN = zpn;
        r.SavedName = "x";
        r.SavedResult = 300 - id;
        r.SavedYear = 2026;
        r.SavedMonth = 3;
        r.SavedDay = 1;
        r.SavedMainTable.fill(-201);
        return r;
    }
    std::string urlOf(int slot) const {
        const int id = t.app.net.DBGameInsertSync[static_cast<std::size_t>(slot)];
        for (const auto& rq : t.http.requests()) {
            if (rq.id == id) return rq.url;
        }
        return "";
    }
    static std::string accepted(int localId, int xp) {
        return zeroFilled(localId, 10) + "0000000900 " + zeroFilled(xp, 10) +
               " 0000000003 0000000040 0000000070<br>";
    }
    bool localHas(int id) {
        for (int type : {1, 4}) {
            ResultsState& rs = t.app.results;
            for (int i = 0; i < rs.localCount(type); ++i) {
                if (rs.local(type)[static_cast<std::size_t>(i)].SavedID == id) return true;
            }
        }
        return false;
    }
    TestApp t;
};

TEST_F(ResultsSync, SlotsFollowListPositionsAndStopAtTwenty) {
    for (int i = 0; i < 25; ++i) store(1, 100 + i, i < 5 ? "-1" : "7");
    for (int i = 0; i < 3; ++i) store(4, 200 + i, "7");
    const DateTime sent = t.clock.now();
    net::syncResults(t.app);

    EXPECT_EQ(t.http.requests().size(), 18u);
    for (int slot = 0; slot < 40; ++slot) {
        const int id = t.app.net.DBGameInsertSync[static_cast<std::size_t>(slot)];
        const bool sentHere = (slot >= 5 && slot < 20) || (slot >= 20 && slot < 23);
        if (!sentHere) {
            EXPECT_EQ(id, -1) << "slot " << slot;
            continue;
        }
        const int type = slot < 20 ? 1 : 4;
        const ResultRecord& r = t.app.results.local(type)[static_cast<std::size_t>(slot % 20)];
        EXPECT_EQ(urlOf(slot), net::uploadUrl(kBase, r, sent, "ana pw")) << "slot " << slot;
    }
    for (const auto& rq : t.http.requests()) EXPECT_EQ(rq.method, "POST");

    // Accepting the first fifteen moves positions 20..24 up; the next pass sends them.
    for (int i = 5; i < 20; ++i) {
        t.http.reply(t.app.net.DBGameInsertSync[static_cast<std::size_t>(i)], 0,
                     accepted(100 + i, 10));
    }
    t.app.engine.requests().deliver();
    EXPECT_EQ(t.app.results.SavedNumberRusults1, 10);
    const std::size_t before = t.http.requests().size();
    net::syncResults(t.app);
    EXPECT_EQ(t.http.requests().size() - before, 5u + 3u);
    for (int slot = 5; slot < 10; ++slot)
        EXPECT_NE(urlOf(slot).find(zeroFilled(115 + slot, 10)), std::string::npos);
}

TEST_F(ResultsSync, NothingWithoutNetwork) {
    store(1, 1, "7");
    t.network.set(false);
    net::syncResults(t.app);
    EXPECT_TRUE(t.http.requests().empty());
    EXPECT_EQ(t.app.net.DBGameInsertSync[0], -1);
}

TEST_F(ResultsSync, EachGameCarriesItsOwnPlayersProof) {
    t.app.player.PlayersOther[0].PlayersOtherID = 9;
    t.app.player.PlayersOther[0].PlayersOtherPassword = "bor&pw";
    store(1, 1, "7");
    store(1, 2, "9");
    net::syncResults(t.app);
    ASSERT_EQ(t.http.requests().size(), 2u);
    EXPECT_TRUE(urlOf(0).ends_with("&pass=ana%20pw"));
    EXPECT_TRUE(urlOf(1).ends_with("&pass=bor%26pw"));
}

TEST_F(ResultsSync, DebugModeShowsEachLineWithItsPasswordMasked) {
    store(1, 1, "7");
    t.app.shell.DebugMode = 3;
    net::syncResults(t.app);
    const std::string shown = t.dialogs.lastMessage();
    EXPECT_TRUE(shown.starts_with(std::string(kBase) + "GameInsertLineV02.php?L00=0002")) << shown;
    EXPECT_TRUE(shown.ends_with("&pass=********")) << shown;
    EXPECT_TRUE(t.dialogs.blocking());
}

TEST_F(ResultsSync, AcceptedReplyUpdatesPlayerDeletesGameAndSaves) {
    store(1, 5, "7");
    store(4, 6, "7");
    net::syncResults(t.app);
    t.http.reply(t.app.net.DBGameInsertSync[20], 0, accepted(6, 130));
    t.app.engine.requests().deliver();
    EXPECT_EQ(t.app.player.PlayerXP, 130);
    EXPECT_EQ(t.app.player.PlayerLevel, 3);
    EXPECT_EQ(t.app.player.PlayerXPOver, 40);
    EXPECT_EQ(t.app.player.PlayerDiffNext, 70);
    EXPECT_FALSE(localHas(6));
    EXPECT_TRUE(localHas(5));
    const IniDoc saved = t.files.readIni("Zubrel.sav");
    EXPECT_EQ(saved.getInt("R0", "SavedPlayerXP"), 130);
    EXPECT_EQ(saved.getInt("R0", "SavedNumberRusults4", -1), 0);
    EXPECT_EQ(saved.getInt("R0", "SavedNumberRusults1"), 1);
}

TEST_F(ResultsSync, RefusedFailedDamagedAndStaleRepliesKeepTheGame) {
    store(1, 5, "7");
    net::syncResults(t.app);
    const int first = t.app.net.DBGameInsertSync[0];
    net::syncResults(t.app);  // sends again: the first request's reply is stale
    const int second = t.app.net.DBGameInsertSync[0];
    ASSERT_NE(first, second);

    t.http.reply(first, 0, accepted(5, 130));      // stale
    t.http.reply(second, 7, accepted(5, 130));     // transport failure
    t.http.reply(second, 0, "<html>oops</html>");  // not an upload reply
    t.app.engine.requests().deliver();
    EXPECT_TRUE(localHas(5));
    EXPECT_EQ(t.app.player.PlayerXP, 0);
    EXPECT_EQ(t.dialogs.lastMessage(), "");

    // A refusal is checked with the attributes read; the proof holds, so the service
    // refused the game itself.
    t.http.reply(second, 0, "-1");
    t.app.engine.requests().deliver();
    ASSERT_TRUE(t.http.requests().back().url.starts_with(
        std::string(kBase) + "PlayerAttributesReadV01.php?idPlayer=7&pass=ana%20pw"));
    EXPECT_EQ(t.dialogs.lastMessage(), "");
    t.http.reply(t.http.requests().back().id, 0,
                 "0000000001<br>0000000007 0000000000 0000000000 0000000000 0000000010 "
                 "%%%%%%%%%%%%%%%%%%%% %<br>");
    t.app.engine.requests().deliver();
    EXPECT_TRUE(localHas(5));
    EXPECT_EQ(t.dialogs.lastMessage(), "Database Error");
}

TEST_F(ResultsSync, OnlyTheRememberedGameIsTheTournamentGame) {
    t.app.tournament.TournamentPlay = 1;
    t.app.tournament.TournamentGameID = 31;
    t.app.results.SavedGameCurrentID = 12;
    net::rememberTournamentUpload(t.app);
    EXPECT_TRUE(net::isTournamentUpload(t.app, 12));
    EXPECT_FALSE(net::isTournamentUpload(t.app, 11));
    t.app.tournament.TournamentGameID = 0;
    EXPECT_FALSE(net::isTournamentUpload(t.app, 12));
    // A game saved outside tournament play is remembered as none.
    t.app.tournament.TournamentPlay = 0;
    net::rememberTournamentUpload(t.app);
    EXPECT_EQ(t.app.net.TournamentGameLocalID, 0);
}

TEST_F(ResultsSync, StartUpPassKeyAndRepliesOnEveryScreen) {
    // A game of an earlier run is sent by the start-up; the reply arrives on the welcome
    // screen and is still handled by the start-up control.
    t.files.write("Zubrel.sav",
                  "[R0]\nSavedZPN=7\nSavedPlayerName=Ana\nSavedGameCurrentID=4\n"
                  "SavedNumberRusults1=1\nSavedNumberRusults4=0\n"
                  "[R10]\nID=4\nGameType=1\nPlayerZPN=7\nName=Ana\nResult=250\nYear=2026\n"
                  "Month=3\nDay=1\n");
    t.credentials.store(7, "ana pw");
    t.start();
    ASSERT_EQ(t.http.requests().size(), 1u);
    t.frames(12);
    ASSERT_EQ(t.app.engine.room(), "room_Wellcome");
    t.key('S');
    ASSERT_EQ(t.http.requests().size(), 2u);
    t.http.reply(t.http.requests()[0].id, 0, accepted(4, 55));  // stale after the key's pass
    t.frames(1);
    EXPECT_EQ(t.app.results.SavedNumberRusults1, 1);
    t.http.reply(t.http.requests()[1].id, 0, accepted(4, 55));
    t.frames(1);
    EXPECT_EQ(t.app.results.SavedNumberRusults1, 0);
    EXPECT_EQ(t.app.player.PlayerXP, 55);
}

// The start-up pass sends every registered player's games; each reply's experience
// belongs to the player whose game it was.
TEST_F(ResultsSync, EachReplysExperienceGoesToThePlayerWhoseGameItWas) {
    OtherPlayer& bor = t.app.player.PlayersOther[2];
    bor.PlayersOtherID = 9;
    bor.PlayersOtherName = "Bor";
    bor.PlayersOtherPassword = "bor pw";
    t.app.player.PlayerXP = 50;
    store(1, 5, "9");
    store(1, 6, "7");
    net::syncResults(t.app);
    t.http.reply(t.app.net.DBGameInsertSync[0], 0, accepted(5, 900));
    t.app.engine.requests().deliver();
    EXPECT_EQ(t.app.player.PlayerXP, 50);
    EXPECT_EQ(t.app.player.PlayerLevel, 0);
    EXPECT_EQ(bor.PlayersOtherXP, 900);
    EXPECT_EQ(bor.PlayersOtherLevel, 3);
    EXPECT_EQ(bor.PlayersOtherXPOver, 40);
    EXPECT_EQ(bor.PlayersOtherDiffNext, 70);
    const IniDoc saved = t.files.readIni("Zubrel.sav");
    EXPECT_EQ(saved.getInt("R0", "SavedPlayerXP"), 50);
    EXPECT_EQ(saved.getInt("RP2", "SavedPlayersOtherXP"), 900);

    t.http.reply(t.app.net.DBGameInsertSync[1], 0, accepted(6, 130));
    t.app.engine.requests().deliver();
    EXPECT_EQ(t.app.player.PlayerXP, 130);
    EXPECT_EQ(bor.PlayersOtherXP, 900);
}

TEST_F(ResultsSync, AGameWaitingOutsideTheListsIsSentAndLeavesOnceAccepted) {
    ResultRecord& w = t.app.results.SavedWaiting[0];
    w = store(1, 44, "7");
    t.app.results.SavedNumberRusults1 = 0;
    t.app.results.Saved1[0] = ResultRecord{};
    t.app.results.SavedNumberWaiting = 1;
    const DateTime sent = t.clock.now();
    net::syncResults(t.app);
    ASSERT_EQ(t.http.requests().size(), 1u);
    EXPECT_EQ(t.http.requests()[0].url, net::uploadUrl(kBase, w, sent, "ana pw"));
    t.http.reply(t.app.net.DBGameInsertSyncWaiting[0], 0, accepted(44, 130));
    t.app.engine.requests().deliver();
    EXPECT_EQ(t.app.results.SavedNumberWaiting, 0);
    EXPECT_EQ(t.app.player.PlayerXP, 130);
    EXPECT_EQ(t.files.readIni("Zubrel.sav").getInt("R0", "SavedNumberWaiting", -1), 0);
}

}  // namespace
}  // namespace zubrel
