#include <gtest/gtest.h>

#include "TestApp.h"
#include "app/Intro.h"

namespace zubrel {
namespace {

struct Default {
    const char* field;
    const char* value;
};

void PrintTo(const Default& d, std::ostream* os) {
    *os << d.field << "=" << d.value;
}

class StartupDefaults : public ::testing::TestWithParam<Default> {};

// The state of a freshly started application before any stored data is read.
TEST_P(StartupDefaults, HoldAfterTheIntroIsCreated) {
    test::TestApp t;
    t.clock.set({2026, 3, 5, 9, 0, 0});
    t.app.settings.SettingsLanguage = "SL";  // anything from before is reset
    t.start();
    EXPECT_EQ(t.field(GetParam().field), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, StartupDefaults,
    ::testing::Values(
        Default{"ColorText", "64,64,64"}, Default{"ColorTextDisabled", "160,160,160"},
        Default{"DialogMessage", "-1"}, Default{"Message2Buttons", "132"},
        Default{"MessageTournamentX", "14"}, Default{"MenuExt", "0"}, Default{"MenuExtY", "-480"},
        Default{"Waiting", "0"}, Default{"WaitingTime", "50"}, Default{"DebugMode", "0"},
        Default{"ColorPlayerLevelCount", "6"},
        Default{"ColorPlayerLevel",
                "160,160,160;0,160,224;32,160,32;224,224,160;208,136,0;224,112,112"},
        Default{"NumberDice", "5"}, Default{"MainTableColumnsNumber", "4"},
        Default{"MainTableRowsNumber", "17"}, Default{"MainTableRowsEnter", "13"},
        Default{"GameType", "4"}, Default{"GameStart", "1"}, Default{"DiceColorSystem", "1"},
        Default{"DiceColorOne", "5"}, Default{"DiceColorDot", "1,2,3,4,5,6"},
        Default{"DiceColor", "5,5,5,5,5,5"}, Default{"SettingsLayoutLeftRight", "1"},
        Default{"SettingsLayoutTheme", "0"}, Default{"SettingsLanguage", "EN"},
        Default{"DBReadInterval", "0"}, Default{"PlayerName", "NR"}, Default{"PlayerZPN", "-1"},
        Default{"PlayerPassword", ""}, Default{"PlayerEmail", ""}, Default{"PlayerXP", "0"},
        Default{"PlayerLevel", "0"}, Default{"SavedNumberRusultsMax", "100"},
        Default{"SavedGameCurrentID", "0"}, Default{"SavedNumberRusults1", "0"},
        Default{"SavedNumberRusults4", "0"}, Default{"DBSavedNumberRusults1", "0"},
        Default{"DBSavedNumberRusults4", "0"}, Default{"ResultPeriod", "0"},
        Default{"SearchBestYear", "2026"}, Default{"SearchBestMonth", "3"},
        Default{"DBSavedMe", "0"}, Default{"ResultResTableCount", "16"},
        Default{"ResultResTableTopB", "294"}, Default{"ResultResTableTopN", "323"},
        Default{"ResultResTableH1", "61"}, Default{"RankNumberRusultsMax", "100"},
        Default{"RankDetailsShow", "-1"}, Default{"RankResTableCount", "16"},
        Default{"DBPlayerAttributesRead", "-1"}, Default{"PlayersOtherMax", "8"},
        Default{"PlayersOtherID", "0,0,0,0,0,0,0,0"}, Default{"PlayersOtherName", ",,,,,,,"},
        Default{"MessagesCount", "0"}, Default{"MessagesVersionOld", "0"},
        Default{"MessagesVersionNew", "0"}, Default{"TournamentsCount", "0"},
        Default{"TournamentResTableCount", "13"}, Default{"TournamentResTableTopB", "434"},
        Default{"TournamentResTableTopN", "463"}, Default{"TournamentResTableH1", "64"},
        Default{"TournamentCountMax", "1000"}, Default{"PlayerTournamentJoinedMax", "100"},
        Default{"TournamentPlayerCount", "0"}, Default{"TournamentGameID", "0"},
        Default{"TournamentPlay", "0"}, Default{"TournamentIForGame", "-1"},
        Default{"TournamentJILT", "-1"}, Default{"StarsResTableCount", "16"},
        Default{"StarsResTableTopB", "294"}, Default{"StarsResTableTopN", "323"},
        Default{"StarsResTableH1", "61"}, Default{"GameTypeForStars", "4"},
        Default{"DBGameInsertSync00", "-1"}, Default{"DBGameInsertSync39", "-1"},
        Default{"DBTournamentGameSave", "-1"}, Default{"EditPlayerEmail", "-1"},
        Default{"EditPlayerPassword", "-1"}, Default{"DBPlayerSetEmail", "-1"},
        Default{"DBPlayerSetPassword", "-1"}, Default{"DBPlayerForgotPassword", "-1"},
        Default{"EditFPName", ""}, Default{"EditFPEmail", ""}),
    [](const auto& info) { return std::string(info.param.field); });

TEST(Startup, ListsHaveTheirCapacities) {
    test::TestApp t;
    t.start();
    EXPECT_EQ(t.app.results.Saved1.size(), 100u);
    EXPECT_EQ(t.app.results.DBSaved4.size(), 100u);
    EXPECT_EQ(t.app.boards.DBRank4.size(), 100u);
    EXPECT_EQ(t.app.player.PlayersOther.size(), 8u);
    ASSERT_EQ(t.app.tournament.Tournaments.size(), 1000u);
    EXPECT_EQ(t.app.tournament.Tournaments[999].TournamentId, -1);
    EXPECT_EQ(t.app.tournament.Tournaments[0].TournamentBegin, (DateTime{1970, 1, 1, 1, 1, 1}));
    ASSERT_EQ(t.app.tournament.TournamentPlayer.size(), 100u);
    EXPECT_EQ(t.app.tournament.TournamentPlayer[5].TournamentPlayerStatus, -1);
}

TEST(Startup, IntroLeavesAfterTenFramesOrAtOnceOnATap) {
    {
        test::TestApp t;
        t.start();
        t.frames(9);
        EXPECT_EQ(t.app.engine.room(), "room__Intro");
        t.frames(1);
        EXPECT_EQ(t.app.engine.room(), kRoomAfterIntro);
    }
    {
        test::TestApp t;
        t.start();
        t.tap("IntroIcon");
        EXPECT_EQ(t.app.engine.room(), kRoomAfterIntro);
        // it stays for the whole run, so its replies are heard on every screen
        EXPECT_NE(t.app.engine.findFirst("IntroIcon"), nullptr);
    }
}

}  // namespace
}  // namespace zubrel
