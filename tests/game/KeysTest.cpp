// The game played by keys: each key taps what a player would tap, and nothing where the
// tap would do nothing; Escape goes back from every screen that has a way back.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/GameKeys.h"
#include "game/Table.h"
#include "platform/Keys.h"

namespace zubrel::test {
namespace {

struct KeysTest : GameFixture {
    // Lets a roll settle and calm, as roll() does for a tap.
    void waitRoll() { t.frames(45); }
    int holds(int die) const { return g.DiceTableRollEnable[static_cast<std::size_t>(die)]; }
};

TEST_F(KeysTest, SpaceEnterDigitsAndUndoPlayATurn) {
    t.key(keys::Space);
    waitRoll();
    EXPECT_EQ(g.NumberRolls, 1);

    const int before = holds(2);
    t.key('3');
    EXPECT_NE(holds(2), before);
    t.key('3');
    EXPECT_EQ(holds(2), before);
    t.key('6');  // there is no sixth die
    t.key('0');

    t.key(keys::Enter);
    waitRoll();
    EXPECT_EQ(g.NumberRolls, 2);

    // Down is filled from the top: the second cell is refused, the frame stays on it
    const int second = cell(0, 1);
    t.key(keys::Down);
    t.key(keys::Down);
    t.key(keys::Enter);
    EXPECT_EQ(cell(0, 1), second);
    EXPECT_EQ(g.NumberRolls, 2);
    t.key(keys::Up);
    t.key(keys::Enter);
    EXPECT_NE(cell(0, 0), kCodeOpen);
    EXPECT_EQ(g.NumberRolls, 0);

    t.key(keys::Backspace);
    EXPECT_EQ(cell(0, 0), kCodeOpen);
    EXPECT_EQ(g.NumberRolls, 2);

    // the undo gave the turn back and the frame with it: Enter enters the same cell again
    t.key(keys::Enter);
    EXPECT_NE(cell(0, 0), kCodeOpen);
    EXPECT_EQ(g.NumberEnters, 1);

    // the frame went with the entry: Enter rolls, then Ctrl+Z undoes a tapped entry too
    t.key(keys::Enter);
    waitRoll();
    EXPECT_EQ(g.NumberRolls, 1);
    tapCell(1, 0);
    EXPECT_NE(cell(1, 0), kCodeOpen);
    t.key(keys::Undo);
    EXPECT_EQ(cell(1, 0), kCodeOpen);
}

TEST_F(KeysTest, ArrowsWalkTheShownCellsAndStopAtTheEdge) {
    GameKeys* keys = nullptr;
    for (Control* c : t.app.engine.find("GameKeys")) keys = dynamic_cast<GameKeys*>(c);
    ASSERT_NE(keys, nullptr);
    EXPECT_FALSE(keys->focused());
    t.key(keys::Right);  // the first arrow shows the frame on the first cell
    EXPECT_EQ(keys->focusColumn(), 0);
    EXPECT_EQ(keys->focusRow(), 0);
    for (int i = 0; i < 10; ++i) t.key(keys::Right);
    EXPECT_EQ(keys->focusColumn(), 3);
    for (int i = 0; i < 6; ++i) t.key(keys::Down);
    EXPECT_EQ(keys->focusRow(), 7);  // the sum row 6 is stepped over
    for (int i = 0; i < 30; ++i) t.key(keys::Down);
    EXPECT_EQ(keys->focusRow(), 14);
    t.key(keys::Escape);
    EXPECT_FALSE(keys->focused());

    // a type 1 game shows the Optional column alone
    t.tap("ToolbarGameNewN1");
    t.frames(2);
    t.key(keys::Left);
    EXPECT_EQ(keys->focusColumn(), 1);
    t.key(keys::Left);
    t.key(keys::Right);
    EXPECT_EQ(keys->focusColumn(), 1);
}

TEST_F(KeysTest, TheFocusFrameIsDrawnAroundTheChosenCell) {
    auto frameRects = [this] {
        int n = 0;
        for (const auto& c : t.canvas.calls()) {
            if (c.kind == FakeCanvas::Call::Rect && c.color == Color{230, 90, 20}) ++n;
        }
        return n;
    };
    t.frames(1);
    EXPECT_EQ(frameRects(), 0);
    t.key(keys::Down);
    t.frames(1);
    EXPECT_EQ(frameRects(), 4);
    float x, y, w, h;
    t.app.engine.tapArea(*t.app.engine.findFirst(cellName(0, 0)), x, y, w, h);
    bool around = false;
    for (const auto& c : t.canvas.calls()) {
        if (c.kind == FakeCanvas::Call::Rect && c.color == Color{230, 90, 20} && c.x < x &&
            c.y < y && c.w > w)
            around = true;
    }
    EXPECT_TRUE(around);
    t.app.shell.MenuExt = 1;  // the menu covers the table
    t.frames(1);
    EXPECT_EQ(frameRects(), 0);
}

TEST_F(KeysTest, KeysDoNothingWhereATapWouldDoNothing) {
    struct Case {
        const char* what;
        int menu, dialog;
    } cases[] = {{"menu open", 1, -1}, {"quit dialog open", -1, 3}};
    for (const Case& c : cases) {
        t.app.shell.MenuExt = c.menu == 1 ? 1 : 0;
        t.app.shell.DialogMessage = c.dialog;
        for (int k :
             {int(keys::Space), int(keys::Enter), int('1'), int(keys::Down), int(keys::Backspace)})
            t.key(k);
        waitRoll();
        EXPECT_EQ(g.NumberRolls, 0) << c.what;
        EXPECT_EQ(holds(0), 1) << c.what;
        t.app.shell.MenuExt = 0;
        t.app.shell.DialogMessage = -1;
    }
    // before the first roll a die is not there to hold, and there is nothing to undo
    t.key('1');
    EXPECT_EQ(holds(0), 1);
}

// N and Shift+N are the new-game controls of this game's type and of the other: in a
// tournament game they ask first, with a dialog open or a roll under way they do nothing.
TEST_F(KeysTest, NewGameKeysActAsTheNewGameControls) {
    const struct {
        const char* what;
        int key, tournamentPlay, dialog;
        int type, question, typeIfStart;  // GameType, DialogMessage, GameTypeIfStart after
        bool newGame;
    } cases[] = {
        {"N", 'N', 0, -1, 1, -1, 4, true},
        {"Shift+N", 'N' | keys::Shift, 0, -1, 4, -1, 4, true},
        {"N in a tournament game", 'N', 1, -1, 1, 2, 1, false},
        {"Shift+N in a tournament game", 'N' | keys::Shift, 1, -1, 1, 2, 4, false},
        {"N with the quit question open", 'N', 1, 3, 1, 3, 4, false},
    };
    for (const auto& c : cases) {
        t.tap("ToolbarGameNewN1");
        t.frames(1);
        roll();
        ASSERT_EQ(g.NumberRolls, 1) << c.what;
        t.app.tournament.TournamentPlay = c.tournamentPlay;
        t.app.shell.DialogMessage = c.dialog;
        g.GameTypeIfStart = 4;
        t.key(c.key);
        EXPECT_EQ(g.GameType, c.type) << c.what;
        EXPECT_EQ(t.app.shell.DialogMessage, c.question) << c.what;
        EXPECT_EQ(g.GameTypeIfStart, c.typeIfStart) << c.what;
        EXPECT_EQ(g.NumberRolls, c.newGame ? 0 : 1) << c.what;
        t.app.tournament.TournamentPlay = 0;
        t.app.shell.DialogMessage = -1;
    }
    // while the dice roll, neither key acts
    t.tap("ButtonRoll");
    t.frames(1);
    ASSERT_EQ(g.DiceRolling, 1);
    t.key('N' | keys::Shift);
    EXPECT_EQ(g.GameType, 1);
}

// Escape, in the rooms of the whole game: BackKey lives from the intro on.
struct EscapeTest : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.start();
        t.frames(12);
        ASSERT_EQ(t.app.engine.room(), "room_Wellcome");
    }
    void enter(const std::string& room) {
        t.app.engine.gotoRoom(room);
        t.frames(2);
        ASSERT_EQ(t.app.engine.room(), room);
    }
    void escape() {
        t.key(keys::Escape);
        t.frames(2);
    }
};

TEST_F(EscapeTest, GoesBackFromEveryScreenWithAWayBack) {
    const struct {
        const char* room;
        const char* back;
    } cases[] = {
        {"room_Settings", "room_Wellcome"},  // opened from the welcome screen
        {"room_HelpMain", "room_Wellcome"},
        {"room_HelpRollingDice", "room_HelpMain"},
        {"room_HelpBestPlay", "room_HelpMain"},
        {"room_HelpTableRows", "room_HelpScoringTable"},
        {"room_Results", "room_Game"},
        {"room_Messages", "room_Game"},
        {"room_Player", "room_Game"},
        {"room_InfoXP", "room_Player"},
    };
    t.app.shell.SettingsIzWellcome = 1;
    t.app.shell.HelpIzWellcome = 1;
    for (const auto& c : cases) {
        enter(c.room);
        escape();
        EXPECT_EQ(t.app.engine.room(), c.back) << "Escape in " << c.room;
    }
    // where there is no way back, Escape stays
    enter("room_Wellcome");
    escape();
    EXPECT_EQ(t.app.engine.room(), "room_Wellcome");
}

TEST_F(EscapeTest, ClosesWhatIsOpenBeforeLeaving) {
    enter("room_Game");
    t.app.shell.MenuExt = 1;
    t.frames(1);
    escape();
    EXPECT_EQ(t.app.shell.MenuExt, 0);
    EXPECT_EQ(t.app.engine.room(), "room_Game");

    t.app.shell.DialogMessage = 3;  // quit during a tournament game: Escape continues
    t.frames(1);
    escape();
    EXPECT_EQ(t.app.shell.DialogMessage, -1);
    EXPECT_FALSE(t.app.engine.quitting());

    t.app.pf.dialogs.showMessage("Hello");
    t.frames(1);
    ASSERT_TRUE(t.app.pf.dialogs.open());
    escape();
    EXPECT_FALSE(t.app.pf.dialogs.open());
}

}  // namespace
}  // namespace zubrel::test
