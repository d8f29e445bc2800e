// The quit-tournament-game question on the game screen: it blocks the game's controls
// and its two answers.
#include <gtest/gtest.h>

#include "support/TestApp.h"

namespace zubrel::test {
namespace {

struct Dialog : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.start("room_Game");
        t.frames(2);
    }
    bool shown(const char* name) {
        Control* c = t.app.engine.findFirst(name);
        return c && c->visible && c->x > -100;
    }
};

TEST_F(Dialog, TheQuestionAndItsShadeShowOnlyWhileOpen) {
    EXPECT_FALSE(shown("DialogMessageFullScreenBack"));
    EXPECT_FALSE(shown("DialogMessage2ButtonQuit"));
    t.app.shell.DialogMessage = 2;
    t.app.settings.SettingsLanguage = "SL";
    t.frames(1);
    for (const char* n : {"DialogMessageFullScreenBack", "DialogMessage2Buttons",
                          "DialogMessage2ButtonFirstLineBackground", "DialogMessage2ButtonIkon",
                          "DialogMessage2ButtonFirstLineText", "DialogMessage2ButtonContinue",
                          "DialogMessage2ButtonQuit"}) {
        EXPECT_TRUE(shown(n)) << n;
    }
    EXPECT_FALSE(shown("DialogMessageTournament"));
    EXPECT_EQ(t.canvas.texts("Končaj turnirsko igro?").size(), 1u);
    EXPECT_EQ(t.canvas.sprites("spr_DialogShade").at(0).alpha, 0.8f);
    EXPECT_EQ(t.app.engine.findFirst("DialogMessage2Buttons")->x, 132);
}

TEST_F(Dialog, WhileOpenTheDiceRollAndTableIgnoreTapsUntilContinue) {
    t.app.tournament.TournamentPlay = 1;
    t.app.shell.DialogMessage = 2;
    t.frames(1);
    const std::string table = t.field("MainTable");
    t.tap("ButtonRoll");
    t.frames(40);
    EXPECT_EQ(t.app.game.NumberRolls, 0);
    EXPECT_EQ(t.field("MainTable"), table);
    t.tap("DialogMessage2ButtonContinue");
    EXPECT_EQ(t.app.shell.DialogMessage, -1);
    EXPECT_EQ(t.app.tournament.TournamentPlay, 1);  // the tournament game goes on
    t.frames(1);
    EXPECT_FALSE(shown("DialogMessage2ButtonQuit"));
    t.tap("ButtonRoll");
    t.frames(40);
    EXPECT_EQ(t.app.game.NumberRolls, 1);
}

// The answer takes its tap: the cell under the button is not entered by the same tap.
TEST_F(Dialog, TheAnswersTapGoesNoFurtherThanTheAnswer) {
    t.tap("ButtonRoll");
    t.frames(50);
    ASSERT_EQ(t.app.game.NumberRolls, 1);
    t.app.tournament.TournamentPlay = 1;
    t.app.shell.DialogMessage = 2;
    t.frames(1);
    float x, y, w, h;
    t.app.engine.tapArea(*t.app.engine.findFirst("DialogMessage2ButtonContinue"), x, y, w, h);
    bool cellUnder = false;
    for (Control* c : t.app.engine.controls()) {
        cellUnder = cellUnder || (c->name().rfind("Button_", 0) == 0 && c->visible &&
                                  t.app.engine.hits(*c, x + w / 2, y + h / 2));
    }
    ASSERT_TRUE(cellUnder);
    const std::string table = t.field("MainTable");
    t.tap("DialogMessage2ButtonContinue");
    EXPECT_EQ(t.app.shell.DialogMessage, -1);
    EXPECT_EQ(t.field("MainTable"), table);
    EXPECT_EQ(t.app.game.NumberEnters, 0);
}

TEST_F(Dialog, QuitStartsTheAskedOrdinaryGameOrEndsTheApplication) {
    t.app.tournament.TournamentPlay = 1;
    t.app.game.GameTypeIfStart = 1;
    t.app.shell.DialogMessage = 2;
    t.frames(1);
    t.tap("DialogMessage2ButtonQuit");
    EXPECT_EQ(t.app.shell.DialogMessage, -1);
    EXPECT_EQ(t.app.tournament.TournamentPlay, 0);
    EXPECT_EQ(t.app.game.GameType, 1);
    EXPECT_FALSE(t.app.engine.quitting());

    t.app.tournament.TournamentPlay = 1;
    t.app.shell.DialogMessage = 3;
    t.frames(1);
    t.tap("DialogMessage2ButtonQuit");
    EXPECT_TRUE(t.app.engine.quitting());
}

}  // namespace
}  // namespace zubrel::test
