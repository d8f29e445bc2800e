// Every screen but the game's wears one header, and an empty list says why it is empty.
#include <gtest/gtest.h>

#include "support/TestApp.h"

namespace zubrel::test {
namespace {

struct ScreenFamily : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.start();
        t.app.player.PlayerZPN = 42;
        t.app.player.PlayerName = "Ana Marija Novak Kovačič Horva";
    }
    void enter(const std::string& room, const std::string& language) {
        t.app.settings.SettingsLanguage = language;
        t.app.engine.gotoRoom(room);
        t.frames(2);
    }
    bool drawn(const std::string& text) const { return !t.canvas.texts(text).empty(); }
};

TEST_F(ScreenFamily, EveryScreenHasTheSameBarBackButtonAndTitlePlace) {
    const struct {
        const char* room;
        const char* back;
        const char* title;
        const char* en;
        const char* sl;
    } cases[] = {
        {"room_Messages", "MessagesBack", "MessagesHeaderText1", "Messages", "Sporočila"},
        {"room_Player", "ToolbarPlayerCancel", "PlayerHeaderText", "Ana Marija Novak Kovačič Horva",
         "Ana Marija Novak Kovačič Horva"},
        {"room_InfoXP", "InfoXPCancel", "InfoXPHeaderText", "XP", "XP"},
        {"room_Results", "ToolbarResultCancel", "ResultHeaderText", "Results", "Rezultati"},
        {"room_ResultsDetails", "ToolbarBestDetailsCancel", "ResultsDetailsHeaderTextShort",
         "Score", "Rezultat"},
        {"room_Settings", "ToolbarSettingsCancel", "SettingsHeaderText", "Settings", "Nastavitve"},
        {"room_HelpMain", "ToolbarHelpMainCancel", "HelpTitle", "Help", "Pomoč"},
        {"room_HelpTableColumns", "ToolbarHelpTCBack", "HelpTitle", "Help - table columns",
         "Pomoč - stolpci tabele"},
        {"room_Rank", "ToolbarRankCancel", "RankHeaderText", "Rank", "Rank"},
        {"room_Stars", "ToolbarStarsCancel", "StarsHeaderText", "Stars", "Zvezdice"},
        {"room_Progress", "ToolbarProgressCancel", "ProgressHeaderText", "Progress", "Napredek"},
        {"room_Tournament", "ToolbarTournamentCancel", "TournamentHeaderText", "Tournament",
         "Turnir"},
    };
    for (const auto& c : cases) {
        for (const bool sl : {false, true}) {
            enter(c.room, sl ? "SL" : "EN");
            SCOPED_TRACE(std::string(c.room) + (sl ? " SL" : " EN"));
            const Control* bar = t.app.engine.findFirst("ScreenHeaderBar");
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->sprite, "spr_ScreenHeader");
            EXPECT_FLOAT_EQ(bar->y, 0);
            EXPECT_FALSE(t.canvas.sprites("spr_ScreenHeader").empty());

            const Control* back = t.app.engine.findFirst(c.back);
            ASSERT_NE(back, nullptr);
            EXPECT_FLOAT_EQ(back->x, 16);
            EXPECT_FLOAT_EQ(back->y, 16);
            EXPECT_FALSE(t.canvas.sprites(back->sprite).empty());
            // one round arrow: every back button's picture is the same drawing
            EXPECT_TRUE(back->sprite == "spr_ToolbarBack" || back->sprite == "spr_ResultsCancel")
                << back->sprite;

            const auto titles = t.canvas.texts(sl ? c.sl : c.en);
            ASSERT_FALSE(titles.empty());
            const auto& title = titles.front();
            EXPECT_FLOAT_EQ(title.x, 96);
            EXPECT_FLOAT_EQ(title.y, 48);
            EXPECT_EQ(title.style.font, Font::Title);
            EXPECT_EQ(title.style.align, HAlign::Left);
            EXPECT_GT(title.style.maxWidth, 400);
            // and drawn over the bar, not under it
            EXPECT_LT(t.app.engine.findFirst(c.title)->depth, bar->depth);
        }
    }
}

TEST_F(ScreenFamily, AnEmptyLocalListSaysWhyInBothLanguages) {
    const struct {
        int zpn;
        const char *en, *enHint, *sl, *slHint;
    } cases[] = {
        // a registered player's games leave the device once the service has them
        {42, "All your games are on the service", "Tap Online to see them",
         "Vse tvoje igre so na strežniku", "Tapni Splet, da jih vidiš"},
        {-1, "No games on this device yet", "A finished game is kept here",
         "Na tej napravi še ni iger", "Končana igra se shrani sem"},
    };
    for (const auto& c : cases) {
        for (const bool sl : {false, true}) {
            t.app.player.PlayerZPN = c.zpn;
            t.app.results.ResultFromGame = 1;  // offline: the local list at once
            enter("room_Results", sl ? "SL" : "EN");
            EXPECT_TRUE(drawn(sl ? c.sl : c.en)) << c.zpn << sl;
            EXPECT_TRUE(drawn(sl ? c.slHint : c.enHint)) << c.zpn << sl;
        }
    }
    // a list with a game in it says nothing of the kind (back from a game's details, the
    // list held is shown as it is)
    t.app.results.SavedNumberRusults4 = 1;
    t.app.results.Saved4[0].SavedYear = 2026;
    t.app.results.Saved4[0].SavedName = "Ana";
    t.app.results.GameTypeForResult = 4;
    t.app.results.ResultFromGame = 0;
    enter("room_Results", "EN");
    ASSERT_EQ(t.app.engine.find("ResultTableResultOne").size(), 1u);
    EXPECT_FALSE(drawn("No games on this device yet"));
    EXPECT_FALSE(drawn("All your games are on the service"));
}

TEST_F(ScreenFamily, AnEmptyOnlineListSaysSoOnceTheReplyIsIn) {
    t.network.set(true);
    t.app.net.ServerDBName = "https://z.test/";
    for (const bool sl : {false, true}) {
        t.app.results.ResultFromGame = 1;
        enter("room_Results", sl ? "SL" : "EN");
        const char* words = sl ? "Na tem seznamu še ni iger" : "No games in this list yet";
        EXPECT_FALSE(drawn(words));  // still asking: nothing to tell yet
        t.http.reply(t.http.requests().back().id, 0, "0000<br>");
        t.frames(1);
        EXPECT_TRUE(drawn(words));
        // the local list of a registered player is not the online one
        EXPECT_FALSE(
            drawn(sl ? "Vse tvoje igre so na strežniku" : "All your games are on the service"));
    }
}

TEST_F(ScreenFamily, StarsAndTournamentListsWithNoRowsSaySo) {
    // offline nothing is asked for: the stars table says why it stays empty
    for (const bool sl : {false, true}) {
        enter("room_Stars", sl ? "SL" : "EN");
        EXPECT_TRUE(drawn(sl ? "Ni povezave s strežnikom" : "No connection to the service"));
    }
    // a load under way is not a missing connection
    t.network.set(true);
    t.app.net.ServerDBName = "https://z.test/";
    enter("room_Stars", "EN");
    EXPECT_FALSE(drawn("No connection to the service"));

    // the menu's events panel without a tournament says so in its first row
    t.app.game.GameStart = 1;
    for (const bool sl : {false, true}) {
        enter("room_Game", sl ? "SL" : "EN");
        t.app.shell.MenuExt = 1;
        t.frames(12);
        EXPECT_EQ(t.canvas.texts(sl ? "Trenutno ni turnirjev" : "No tournaments now").size(), 1u);
    }
}

TEST_F(ScreenFamily, HelpPagesDrawWhatTheyExplainInTheirLowerHalves) {
    const struct {
        const char* room;
        const char* picture;  // a drawing of the example, below the middle of the screen
        int least;
    } cases[] = {
        {"room_HelpRollingDice", "spr_DiceRoll_C005_DL", 3},    // the held dice of a roll
        {"room_HelpScoringTable", "spr_ButtonMainTable00", 4},  // the scored row's fields
        {"room_HelpTableColumns", "spr_HelpOrderCell", 10},     // each column's order of entries
        {"room_HelpTableRowsDetails01", "spr_ButtonMainTable00", 4},
    };
    t.app.shell.HelpTRDNumber = 12;
    for (const auto& c : cases) {
        enter(c.room, "EN");
        int below = 0;
        for (const auto& call : t.canvas.sprites(c.picture)) below += call.y >= 640 ? 1 : 0;
        EXPECT_GE(below, c.least) << c.room;
    }
    // the straight's row holds its worked example's score
    EXPECT_FALSE(t.canvas.texts("35").empty());
}

TEST(IntroTagline, IsInTheLanguageReadAtStartUp) {
    for (const bool sl : {false, true}) {
        TestApp t;
        t.files.write("Zubrel.sav",
                      std::string("[R0]\nSavedSettingsLanguage=") + (sl ? "SL" : "EN") + "\n");
        t.start();
        t.frames(1);
        EXPECT_EQ(t.canvas
                      .texts(sl ? "pet kock \xC2\xB7 štirje stolpci \xC2\xB7 en rezultat"
                                : "five dice \xC2\xB7 four columns \xC2\xB7 one score")
                      .size(),
                  1u)
            << sl;
    }
}

}  // namespace
}  // namespace zubrel::test
