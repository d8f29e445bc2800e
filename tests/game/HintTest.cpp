#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameFixture.h"
#include "game/RunningGame.h"
#include "strategy/RuleSet.h"

namespace zubrel::test {
namespace {

struct HintTest : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        t.tap("ToolbarGameNewN1");
    }
    // Frames until the engine has answered (it loads on a thread of its own).
    std::string waitForHint() {
        // the hint has two lines, the word that it is being worked out one
        for (int i = 0; i < 3000 && g.HintText.find('#') == std::string::npos; ++i) {
            t.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return g.HintText;
    }
    // Only Zubrel left open, 1 6 1 6 1 thrown once: the best play is known by hand.
    void zubrelLeft() {
        roll();
        for (int row : strategy::kEntryRows) g.MainTable[1][row] = row == 14 ? -201 : 0;
        g.NumberEnters = 12;
        setDice({1, 6, 1, 6, 1});
    }
};

TEST_F(HintTest, TheFirstHintAsksThenMarksTheGameAndShowsTheBestPlay) {
    zubrelLeft();
    t.key('H');
    ASSERT_TRUE(t.dialogs.open());
    EXPECT_NE(t.dialogs.caption().find("not sent to the service's lists"), std::string::npos);
    ASSERT_TRUE(t.dialogs.answerYesNo(true));
    t.frames(1);
    EXPECT_EQ(g.HintShown, 1);
    // Keep the three ones: each other die comes up 1 within two rolls with chance 11/36,
    // 55 * (11/36)^2 = 5.1; crossing Zubrel out now, the next best, leaves 0.
    EXPECT_EQ(waitForHint(), "Keep the outlined dice and roll#Expected total 5.1, next best 2.8");

    // The next hint of the game asks nothing; a change of the dice takes the hint away.
    t.tap("ButtonDice_0");
    t.frames(1);
    EXPECT_EQ(g.HintText, "");
    t.tap("GameHint");
    EXPECT_FALSE(t.dialogs.open());
    EXPECT_NE(waitForHint().find("Expected total"), std::string::npos);
}

TEST_F(HintTest, SlovenianTextsUseTheDecimalComma) {
    t.app.settings.SettingsLanguage = "SL";
    zubrelLeft();
    g.HintShown = 1;
    t.key('H');
    EXPECT_EQ(waitForHint(),
              "Obdrži obrobljene kocke in vrzi#Pričakovano 5,1, naslednja možnost 2,8");
}

TEST_F(HintTest, RefusedOrTooEarlyNothingIsShownOrMarked) {
    t.key('H');  // nothing rolled yet: it says what to do
    EXPECT_NE(t.dialogs.lastMessage().find("Roll first"), std::string::npos);
    ASSERT_TRUE(t.dialogs.confirm());
    roll();
    t.key('H');
    ASSERT_TRUE(t.dialogs.answerYesNo(false));
    t.frames(5);
    EXPECT_EQ(g.HintShown, 0);
    EXPECT_EQ(g.HintText, "");
}

TEST_F(HintTest, TheMarkGoesWithTheRunningGameAndANewGameDropsIt) {
    zubrelLeft();
    g.HintShown = 1;
    t.frames(1);
    const auto text = t.files.read(kRunningGameFile);
    ASSERT_TRUE(text);
    const auto read = RunningGame::parse(*text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->HintShown, 1);
    t.tap("ToolbarGameNewN1");
    EXPECT_EQ(g.HintShown, 0);
}

TEST(RunningGameFile, TheHintMarkIsALastLineOnlyAMarkedGameHas) {
    RunningGame plain;
    plain.GameType = 1;
    plain.MainTable[1].fill(-201);
    const std::string text = plain.serialize();
    EXPECT_EQ(text.find("HintShown"), std::string::npos);
    RunningGame marked = plain;
    marked.HintShown = 1;
    const std::string markedText = marked.serialize();
    EXPECT_NE(markedText.find("\nHintShown=1\nCheck="), std::string::npos);
    for (const RunningGame& g : {plain, marked}) {
        const auto read = RunningGame::parse(g.serialize());
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, g);
    }
}

// A game cut short by a version from before the hints.
TEST(RunningGameFile, AFileWrittenBeforeTheHintsStillReads) {
    const std::string old = R"([RunningGame]
Version=1
GameType=1
MainTable=-201,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-201,-201,-201,0,-201,-201,0,-201,-201,-201,-201,-201,-201,-201,-201,-201,0,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-201,-301,-301,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202
MainTableBackup=-201,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-201,-201,-201,-201,-201,-201,-201,-201,-201,-201,-201,-201,-201,-201,-201,-201,-201,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-201,-301,-301,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202,-202
MainTableBackupNapoved=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
MainTableBackupVpisPoNapovedi=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
Result=0
ResultBackup=0
NumberEnters=1
Napoved=0
VpisNapoved=0
UndoEnable=0
DiceTable=5,2,5,2,1
DiceTableP=-1,-1,-1,-1,-1
DiceTableF=5,2,5,2,1
DiceTableRollEnable=1,1,0,1,1
DiceTableBackup=5,2,5,2,1
DiceTableBackupP=-1,-1,-1,-1,-1
DiceTableBackupF=5,2,5,2,1
DiceTableRollEnableBackup=1,1,0,1,1
NumberRolls=1
NumberRollsBackup=1
TournamentGameID=0
TournamentIForGame=-1
Check=5983dbd1
)";
    const auto read = RunningGame::parse(old);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->HintShown, 0);
    EXPECT_EQ(read->NumberEnters, 1);
    EXPECT_EQ(read->MainTable[1][3], 0);
}

}  // namespace
}  // namespace zubrel::test
