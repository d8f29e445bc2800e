// The sliding menu, its backdrop and entries, and the wait sign, on the game screen.
#include <gtest/gtest.h>

#include "core/shell/WaitingSign.h"
#include "net/Refresh.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

// Stands for the game screen under the menu, in front of the table and the dice: counts
// the taps that reach it.
struct Probe final : Control {
    Probe() : Control("Probe") {
        x = 0;
        y = 110;
        width = 720;
        height = 1170;
        depth = 0;
    }
    bool onRelease(float, float) override {
        ++taps;
        return true;
    }
    int taps = 0;
};

struct Shell : ::testing::Test {
    TestApp t;
    Probe* probe = nullptr;
    void SetUp() override {
        t.app.engine.extendRoom("room_Game",
                                [this](Engine& e) { probe = &e.add(std::make_unique<Probe>()); });
        t.start("room_Game");
    }
    int y() const { return t.app.shell.MenuExtY; }
};

TEST_F(Shell, TheMenuSlidesOpenInTenFramesAndReversesFromWhereItIs) {
    t.tap("ToolbarMenu");
    EXPECT_EQ(t.app.shell.MenuExt, 1);
    EXPECT_EQ(y(), -420);
    t.frames(9);
    EXPECT_EQ(y(), 120);
    t.frames(3);
    EXPECT_EQ(y(), 120);
    EXPECT_EQ(t.app.engine.findFirst("ToolbarHelpN")->y + 36, 120 + 320);

    t.tap("ToolbarMenu");  // closing: back down from the top
    t.frames(3);
    EXPECT_EQ(y(), -120);
    t.tap("ToolbarMenu");  // reversed mid-way
    EXPECT_EQ(y(), -60);
    t.frames(3);
    EXPECT_EQ(y(), 120);
}

TEST_F(Shell, TheBackdropClosesTheMenuAndTheTapDoesNotReachTheTable) {
    t.tap("ToolbarMenu");
    t.frames(10);
    ASSERT_TRUE(t.app.engine.findFirst("BackgroundToolbarExt")->visible);
    t.tapAt(600, 1000);
    EXPECT_EQ(t.app.shell.MenuExt, 0);
    EXPECT_EQ(probe->taps, 0);
    EXPECT_FALSE(t.app.engine.findFirst("BackgroundToolbarExt")->visible);
    t.tapAt(600, 1000);
    EXPECT_EQ(probe->taps, 1);
}

TEST_F(Shell, EntriesWaitForTheRollAndTheDialogAndForScreensNotYetBuilt) {
    t.app.engine.registerRoom("room_Settings", [](Engine&) {});
    t.tap("ToolbarMenu");
    t.frames(10);
    t.app.game.DiceRolling = 1;
    t.tap("ToolbarSettingsN");
    t.tap("ToolbarGameBest");
    t.tap("ToolbarExit");
    t.tap("ToolbarMessageN");
    EXPECT_FALSE(t.app.engine.quitting());
    EXPECT_EQ(t.app.engine.room(), "room_Game");
    EXPECT_EQ(t.app.shell.MenuExt, 1);
    t.app.game.DiceRolling = 0;
    t.app.shell.SettingsIzWellcome = 1;
    t.tap("ToolbarSettingsN");
    EXPECT_EQ(t.app.engine.room(), "room_Settings");
    EXPECT_EQ(t.app.shell.MenuExt, 0);
    EXPECT_EQ(t.app.shell.SettingsIzWellcome, 0);
}

TEST_F(Shell, ExitAsksDuringATournamentGameAndEndsOtherwise) {
    t.tap("ToolbarMenu");
    t.frames(10);
    t.app.tournament.TournamentPlay = 1;
    t.tap("ToolbarExit");
    EXPECT_EQ(t.app.shell.DialogMessage, 3);
    EXPECT_EQ(t.app.game.GameTypeIfStart, 4);
    EXPECT_FALSE(t.app.engine.quitting());
    t.app.shell.DialogMessage = -1;
    t.app.tournament.TournamentPlay = 0;
    t.tap("ToolbarExit");
    EXPECT_TRUE(t.app.engine.quitting());
}

TEST_F(Shell, LabelsShowOnlyWhileTheMenuIsOpenInTheCurrentLanguage) {
    t.app.settings.SettingsLanguage = "SL";
    t.frames(1);
    EXPECT_TRUE(t.canvas.texts("Rezultati").empty());
    t.tap("ToolbarMenu");
    t.frames(10);
    const auto labels = t.canvas.texts("Rezultati");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].x, 4 + 92);
    EXPECT_EQ(labels[0].y, 120 + 50 + 2);
    EXPECT_EQ(labels[0].style.color, (Color{64, 64, 64}));
    t.tap("ToolbarMenu");
    EXPECT_TRUE(t.canvas.texts("Rezultati").empty());  // at once, while the panel slides
}

TEST(WaitingSign, ShowsOnlyWhenTheReplyTakesLongerThanTheWait) {
    for (int replyAfter : {10, 49, 80}) {
        TestApp t;
        Control* header = nullptr;
        t.app.engine.registerRoom("room_List", [&](Engine& e) {
            e.add(std::make_unique<WaitingSign>(t.app));
            struct Header final : Control {
                explicit Header(App& a) : Control("Header"), app(a) {}
                void onTimer(int) override { net::showWaiting(app); }
                App& app;
            };
            header = &e.add(std::make_unique<Header>(t.app));
        });
        t.start("room_List");
        net::startWaiting(t.app, *header, 0);
        bool shown = false;
        for (int f = 0; f < 100; ++f) {
            if (f == replyAfter) net::endWaiting(t.app);
            t.frames(1);
            shown |= t.app.engine.findFirst("Waiting")->visible &&
                     !t.canvas.sprites("spr_Waiting").empty();
        }
        EXPECT_EQ(shown, replyAfter >= 50) << replyAfter;
    }
}

struct ShortcutCase {
    const char* control;
    const char* room;
    bool heldByDialog;
    bool heldByRoll;
};

void PrintTo(const ShortcutCase& c, std::ostream* os) {
    *os << c.control;
}

class ToolbarShortcuts : public ::testing::TestWithParam<ShortcutCase> {
  protected:
    TestApp t;
    void SetUp() override {
        for (const char* room : {"room_Messages", "room_Settings", "room_HelpMain"})
            t.app.engine.registerRoom(room, [](Engine&) {});
        t.start("room_Game");
        t.app.shell.SettingsIzWellcome = 1;
        t.app.shell.HelpIzWellcome = 1;
    }
};

// Each leads to its screen, held back only by what blocks it.
TEST_P(ToolbarShortcuts, LeadToTheirScreensUnlessHeld) {
    const ShortcutCase& c = GetParam();
    t.app.shell.DialogMessage = 2;
    t.tap(c.control);
    EXPECT_EQ(t.app.engine.room(), c.heldByDialog ? "room_Game" : c.room) << "dialog open";
    if (!c.heldByDialog) return;
    t.app.shell.DialogMessage = -1;
    t.app.game.DiceRolling = 1;
    t.tap(c.control);
    EXPECT_EQ(t.app.engine.room(), c.heldByRoll ? "room_Game" : c.room) << "roll under way";
    if (!c.heldByRoll) return;
    t.app.game.DiceRolling = 0;
    t.tap(c.control);
    EXPECT_EQ(t.app.engine.room(), c.room);
    EXPECT_EQ(t.app.shell.HelpIzWellcome, std::string(c.control) == "ToolbarText" ? 1 : 0);
    EXPECT_EQ(t.app.shell.MenuExt, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Strip, ToolbarShortcuts,
    ::testing::Values(ShortcutCase{"ToolbarText", "room_Messages", true, true},
                      ShortcutCase{"ToolbarSettings", "room_Settings", true, true},
                      ShortcutCase{"ToolbarHelp", "room_HelpMain", false, false}),
    [](const auto& info) { return std::string(info.param.control); });

TEST_F(Shell, TheNewsIconShowsAnUnreadVersion) {
    Control* news = t.app.engine.findFirst("ToolbarText");
    ASSERT_NE(news, nullptr);
    t.frames(1);
    EXPECT_EQ(news->frame, 0);
    t.app.messages.MessagesVersionNew = t.app.messages.MessagesVersionOld + 1;
    t.frames(1);
    EXPECT_EQ(news->frame, 1);
}

}  // namespace
}  // namespace zubrel::test
