// Files written by the game before this one: they load, and what is saved after them is
// byte for byte what that game saved. The fixtures were written by it: "earlier.sav",
// then "earlier-after.sav" once it had loaded that, saved a game, had another accepted
// by the service and saved the settings.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "storage/LocalResults.h"
#include "storage/SaveFile.h"
#include "storage/SettingsFile.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ZUBREL_STORAGE_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

struct SaveFormat : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.files.write(kSaveFile, fixture("earlier.sav"));
        storage::loadSettings(t.app);
        storage::loadLocalResults(t.app);
    }
    std::string file() const { return t.files.read(kSaveFile).value_or(""); }
};

TEST_F(SaveFormat, AnEarlierFileLoadsWhole) {
    const PlayerState& p = t.app.player;
    EXPECT_EQ(p.PlayerZPN, 4711);
    EXPECT_EQ(p.PlayerName, "  \xC5\xBDiga\t\"x\" ");
    EXPECT_EQ(p.PlayerXP, 1234);
    EXPECT_EQ(p.PlayersOther[0].PlayersOtherName, "Ana");
    EXPECT_EQ(t.app.settings.SettingsLanguage, "SL");
    EXPECT_EQ(t.app.tournament.TournamentGameID, 31);
    const ResultsState& rs = t.app.results;
    EXPECT_EQ(rs.SavedGameCurrentID, 6);
    ASSERT_EQ(rs.SavedNumberRusults1, 3);
    ASSERT_EQ(rs.SavedNumberRusults4, 2);
    ASSERT_EQ(rs.SavedNumberWaiting, 1);
    EXPECT_EQ(rs.Saved1[0].SavedName, p.PlayerName);
    EXPECT_EQ(rs.Saved1[2].SavedName, "");
    EXPECT_EQ(rs.Saved4[1].SavedResult, -4);
    EXPECT_EQ(rs.Saved4[0].SavedMainTable[0], -297);
    EXPECT_EQ(rs.Saved4[0].SavedMainTable[6], -201);
    EXPECT_EQ(rs.Saved4[0].SavedMainTable[67], 23);
    EXPECT_EQ(rs.SavedWaiting[0].SavedPlayerZPN, "4711");
}

TEST_F(SaveFormat, SavedBackUnchangedItIsTheSameFile) {
    storage::saveSettings(t.app);
    storage::writeLocalResults(t.app);
    EXPECT_EQ(file(), fixture("earlier.sav"));
}

TEST_F(SaveFormat, TheSavesAfterItWriteWhatTheEarlierGameWrote) {
    t.clock.set({2026, 12, 24, 0, 15, 30});
    t.app.game.GameType = 1;
    t.app.game.Result = 250;
    for (std::size_t c = 0; c < 4; ++c) {
        for (std::size_t r = 0; r < 17; ++r)
            t.app.game.MainTable[c][r] = static_cast<int>(c * 17 + r) - 5;
    }
    storage::rankFinishedGame(t.app);
    storage::deleteLocalResult(t.app, 4);
    t.app.player.PlayerXP = 1300;
    storage::saveSettings(t.app);
    EXPECT_EQ(file(), fixture("earlier-after.sav"));

    // and a game that starts from that file reads what this one holds
    TestApp next;
    next.files.write(kSaveFile, file());
    storage::loadSettings(next.app);
    storage::loadLocalResults(next.app);
    EXPECT_EQ(next.app.player.PlayerXP, 1300);
    ASSERT_EQ(next.app.results.SavedNumberRusults1, 4);
    EXPECT_EQ(next.app.results.Saved1[1].SavedMainTable, t.app.results.Saved1[1].SavedMainTable);
    EXPECT_EQ(next.app.results.Saved1[1].SavedID, 7);
}

}  // namespace
}  // namespace zubrel::test
