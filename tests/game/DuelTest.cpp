#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "GameFixture.h"
#include "game/BestPlay.h"
#include "game/Duel.h"
#include "platform/Keys.h"
#include "strategy/RuleSet.h"

namespace zubrel::test {
namespace {

struct DuelTest : GameFixture {
    DuelState& d = t.app.duel;

    void begin(int type, int strength) {
        t.key('D');
        ASSERT_EQ(d.DuelChooser, 1);
        t.key('0' + type);
        t.tap("DuelChooseStrength", strength);
        t.tap("DuelChooseStart");
        ASSERT_EQ(d.DuelOn, 1);
        ASSERT_EQ(g.GameType, type);
    }
    void waitForEngine() {
        BestPlay& bp = game::loadBestPlay(t.app);
        for (int i = 0; i < 5000 && !bp.engine() && !bp.missing(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_NE(bp.engine(), nullptr) << "the built best-play table did not load";
    }
    // The player's entry, then the pause before the computer's turn.
    void playerEnters(int column, int row) {
        roll();
        tapCell(column, row);
        t.frames(kDuelHandOverFrames + 1);
    }
};

// Sixes 18 bring the first sum to 60 and its bonus; Tris would score 28 now and lose it.
// The greedy baseline takes the 28, best play the bonus.
TEST_F(DuelTest, TheComputerPlaysTheChosenStrength) {
    const struct {
        int strength;
        int enteredRow, crossedRow;
    } cases[] = {{DuelState::Greedy, 10, 5}, {DuelState::Best, 5, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strength);
        begin(1, c.strength);
        waitForEngine();
        GameState& computer = d.away;
        for (int row : strategy::kEntryRows) computer.MainTable[1][row] = 0;
        computer.MainTable[1][0] = 3, computer.MainTable[1][1] = 6, computer.MainTable[1][2] = 9;
        computer.MainTable[1][3] = 12, computer.MainTable[1][4] = 12;
        computer.MainTable[1][5] = computer.MainTable[1][10] = -201;
        computer.NumberEnters = 11;
        computer.DiceTable = {6, 5, 6, 5, 6};
        computer.NumberRolls = computer.NumberRollsBackup = 3;

        playerEnters(1, 0);
        ASSERT_EQ(d.DuelTurn, 1);
        EXPECT_TRUE(t.app.engine.covered(*t.app.engine.findFirst("GameKeys")))
            << "the player's controls wait while the computer plays";
        t.key(keys::Space);  // finishes its turn at once
        EXPECT_EQ(d.DuelTurn, 0);
        EXPECT_EQ(d.away.NumberEnters, 12);
        EXPECT_GT(d.away.MainTable[1][c.enteredRow], 0);
        EXPECT_EQ(d.away.MainTable[1][c.crossedRow], -201);
        EXPECT_EQ(d.DuelComputerEnters, 12);
    }
}

// The player's board comes back after the computer's turn as it was left; the totals
// follow both boards, and neither side's table is ever offered for saving.
TEST_F(DuelTest, TurnsAlternateToTheEndWithBothTotals) {
    begin(1, DuelState::Greedy);
    for (int row : strategy::kEntryRows) {
        const int entered = g.NumberEnters;
        playerEnters(1, row);
        ASSERT_EQ(d.DuelTurn, 1) << "row " << row;
        EXPECT_EQ(d.DuelPlayerEnters, entered + 1);
        t.tapAt(360, 640);  // a tap finishes the computer's turn too
        ASSERT_EQ(d.DuelTurn, 0);
        EXPECT_EQ(d.DuelComputerEnters, entered + 1);
        EXPECT_GE(g.MainTable[1][row], -200) << "the player's entry is still on their board";
        EXPECT_EQ(g.UndoEnable, 0) << "an entry handed over is not taken back";
    }
    EXPECT_EQ(d.DuelOver, 1);
    EXPECT_EQ(d.DuelEndShown, 1);
    EXPECT_EQ(d.DuelPlayerTotal, g.Result);
    EXPECT_EQ(d.DuelComputerTotal, d.away.Result);
    EXPECT_GT(d.DuelComputerTotal, 0);
    t.frames(5);
    EXPECT_EQ(t.app.engine.room(), "room_Game") << "no save-game screen after a duel";
    EXPECT_EQ(t.app.results.SavedNumberRusults1, 0);
    t.key(keys::Enter);
    EXPECT_EQ(d.DuelEndShown, 0);
    // Shown again, the screen does not offer the duel's table for saving either.
    t.app.game.GameStart = 0;
    t.app.engine.gotoRoom("room_Game");
    t.frames(5);
    EXPECT_EQ(t.app.engine.room(), "room_Game");
}

TEST_F(DuelTest, ANewGameDuringADuelAsksFirst) {
    begin(4, DuelState::Greedy);
    playerEnters(0, 0);
    t.key(keys::Space);
    t.key('N');
    t.frames(1);
    ASSERT_TRUE(t.dialogs.open());
    ASSERT_TRUE(t.dialogs.answerYesNo(false));
    t.frames(1);
    EXPECT_EQ(d.DuelOn, 1);
    EXPECT_EQ(g.NumberEnters, 1);
    t.key('N');
    t.frames(1);
    ASSERT_TRUE(t.dialogs.answerYesNo(true));
    t.frames(1);
    EXPECT_EQ(d.DuelOn, 0);
    EXPECT_EQ(g.NumberEnters, 0);
    EXPECT_EQ(g.GameType, 4);
}

// A duel is not kept: quitting in the middle of one asks first, and only Yes quits.
TEST_F(DuelTest, QuittingDuringADuelAsksFirst) {
    begin(1, DuelState::Greedy);
    playerEnters(1, 0);
    t.key(keys::Space);
    t.app.engine.quit();
    t.frames(1);
    ASSERT_TRUE(t.dialogs.open());
    EXPECT_NE(t.dialogs.caption().find("not kept"), std::string::npos);
    ASSERT_TRUE(t.dialogs.answerYesNo(false));
    t.frames(1);
    EXPECT_FALSE(t.app.engine.quitting());
    t.app.engine.quit();
    t.frames(1);
    ASSERT_TRUE(t.dialogs.answerYesNo(true));
    t.frames(1);
    EXPECT_TRUE(t.app.engine.quitting());
}

}  // namespace
}  // namespace zubrel::test
