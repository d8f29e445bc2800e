// Leaving the game screen and coming back at awkward moments: mid-roll, in the frames
// before the game's end, and while the menu slides shut over the screen.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/Dice.h"
#include "game/Turn.h"

namespace zubrel::test {
namespace {

struct LeaveCase {
    const char* name;
    int framesIntoRoll;  // when the player leaves, counted from the roll's tap
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeaveMidRoll : public GameFixture, public ::testing::WithParamInterface<LeaveCase> {};

// Help is at hand during a roll; the roll it cuts short still counts with real faces, so
// there is no fourth throw and no entry of the rolling marks.
TEST_P(LeaveMidRoll, TheRollCompletesWithRealFacesAndItsCount) {
    const LeaveCase& c = GetParam();
    t.tap("ButtonRoll");
    const auto drawn = g.DiceTableF;
    t.frames(c.framesIntoRoll - 1);
    t.tap("ToolbarHelp");
    ASSERT_EQ(t.app.engine.room(), "room_HelpMain");
    EXPECT_EQ(g.DiceTable, drawn) << "settled on the way out";
    EXPECT_EQ(g.NumberRolls, 1);
    EXPECT_EQ(g.DiceRolling, 0);

    t.tap("ToolbarHelpMainCancel");
    ASSERT_EQ(t.app.engine.room(), "room_Game");
    t.frames(2);
    EXPECT_EQ(g.DiceTable, drawn);
    EXPECT_EQ(g.NumberRolls, 1);
    roll();
    roll();
    EXPECT_EQ(g.NumberRolls, 3);
    roll();  // refused: three rolls are all a turn has
    EXPECT_EQ(g.NumberRolls, 3);
    tapCell(1, 14);
    EXPECT_GE(cell(1, 14), 0);
}

INSTANTIATE_TEST_SUITE_P(Help, LeaveMidRoll,
                         ::testing::Values(LeaveCase{"FirstFrame", 1}, LeaveCase{"Tumbling", 15},
                                           LeaveCase{"LastFrameBeforeSettling", 29},
                                           LeaveCase{"Calming", 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, ARollCutShortByARebuiltScreenCompletes) {
    t.tap("ButtonRoll");
    const auto drawn = g.DiceTableF;
    t.frames(5);
    g.GameStart = 0;
    t.app.engine.gotoRoom("room_Game");
    t.frames(1);
    EXPECT_EQ(g.DiceTable, drawn);
    EXPECT_EQ(g.NumberRolls, 1);
    EXPECT_EQ(g.DiceRolling, 0);
}

// A type 1 game one entry short of its end.
struct GameEnd : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        game::newGameOfType(t.app, 1);
        for (int r = 0; r < 17; ++r) {
            if (r != 6 && r != 9 && r != 15 && r != 16 && r != 14) g.MainTable[1][r] = 3;
        }
        g.NumberEnters = 12;
        rollWith({2, 2, 2, 2, 2});
    }
};

TEST_F(GameEnd, LeavingInTheTwoFramesAfterTheLastEntryStillOffersTheSave) {
    tapCell(1, 14);
    t.tap("ToolbarHelp");  // the frame after the entry: the end timer dies with the screen
    ASSERT_EQ(t.app.engine.room(), "room_HelpMain");
    t.frames(3);
    EXPECT_EQ(t.app.engine.room(), "room_HelpMain");
    t.tap("ToolbarHelpMainCancel");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_GameSave");
    EXPECT_EQ(g.SaveGameDBEnable, 1);
}

TEST_F(GameEnd, AGameOfferedOnceIsNotOfferedAgainButANewGameEndsAgain) {
    tapCell(1, 14);
    t.frames(2);
    ASSERT_EQ(t.app.engine.room(), "room_GameSave");
    g.SaveGameDBEnable = 0;  // saved
    g.GameStart = 0;
    t.app.engine.gotoRoom("room_Game");
    t.frames(3);
    EXPECT_EQ(t.app.engine.room(), "room_Game");

    game::newGameOfType(t.app, 1);
    EXPECT_EQ(g.GameSaveWindow, 0);
}

struct MenuClosing : GameFixture {
    // Opens the menu, leaves through an entry and comes back: the panel, fully open when
    // the screen was left, slides shut over the next ten frames.
    void leaveAndComeBack() {
        t.tap("ToolbarMenu");
        t.frames(10);
        t.tap("ToolbarHelpN");
        ASSERT_EQ(t.app.engine.room(), "room_HelpMain");
        t.tap("ToolbarHelpMainCancel");
        ASSERT_EQ(t.app.engine.room(), "room_Game");
        ASSERT_GT(t.app.shell.MenuExtY, -480);
    }
};

// Entries sliding past the settings icon used to take its tap and open another screen.
TEST_F(MenuClosing, TheSettingsIconOpensSettingsWhileTheEntriesSlideByUnderIt) {
    for (int after : {2, 4, 6}) {
        leaveAndComeBack();
        t.frames(after - 1);
        t.tap("ToolbarSettings");
        EXPECT_EQ(t.app.engine.room(), "room_Settings") << after << " frames after coming back";
        t.tap("ToolbarSettingsCancel");
        ASSERT_EQ(t.app.engine.room(), "room_Game");
        t.frames(10);
    }
}

TEST_F(MenuClosing, TheTableUnderTheClosingPanelTakesNoTapAndTakesItOnceThePanelIsGone) {
    rollWith({6, 6, 6, 6, 6});
    leaveAndComeBack();
    t.frames(1);
    tapCell(1, 3);  // under the panel on its way up
    EXPECT_EQ(g.NumberEnters, 0);
    t.frames(10);
    tapCell(1, 3);
    EXPECT_EQ(g.NumberEnters, 1);
}

TEST_F(MenuClosing, EntriesTakeNoTapWhileTheMenuSlidesOpen) {
    t.tap("ToolbarMenu");
    t.frames(7);
    t.tap("ToolbarHelpN");
    EXPECT_EQ(t.app.engine.room(), "room_Game");
    t.frames(3);
    t.tap("ToolbarHelpN");
    EXPECT_EQ(t.app.engine.room(), "room_HelpMain");
}

TEST_F(MenuClosing, ATapOnThePanelBetweenEntriesClosesTheMenu) {
    t.tap("ToolbarMenu");
    t.frames(10);
    t.tapAt(150, 120 + 95);  // between "Results" (50) and "Messages" (140)
    EXPECT_EQ(t.app.shell.MenuExt, 0);
    EXPECT_EQ(t.app.engine.room(), "room_Game");
}

}  // namespace
}  // namespace zubrel::test
