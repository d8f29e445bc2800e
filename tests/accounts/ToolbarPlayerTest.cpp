// The player block of the game screen's toolbar and its periodic attributes read.
#include <gtest/gtest.h>

#include "accounts/ToolbarPlayerLevelFrame.h"
#include "net/Refresh.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

int attributeReads(const TestApp& t) {
    int n = 0;
    for (const auto& r : t.http.requests()) {
        n += r.url.find("PlayerAttributesReadV01.php") != std::string::npos ? 1 : 0;
    }
    return n;
}

struct ToolbarPlayer : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.network.set(true);
        PlayerState& p = t.app.player;
        p.PasswordsForThisRunTold = 1;
        p.PlayerZPN = 345;
        p.PlayerName = "Ana";
        p.PlayerPassword = "pw";
        p.PlayerLevel = 12;
        p.PlayerXPOver = 50;
        p.PlayerDiffNext = 200;
    }
};

TEST_F(ToolbarPlayer, ReadsOnANewGameAndThenEveryTenMinutesOfFrames) {
    t.app.game.GameStart = 1;
    t.start("room_Game");
    EXPECT_EQ(attributeReads(t), 1);
    // Ten minutes of the whole game screen are slow under the sanitizers: the level frame
    // alone counts them the same way.
    t.app.engine.registerRoom("room_Frame", [this](Engine& e) {
        e.add(std::make_unique<ToolbarPlayerLevelFrame>(
            t.app, WidgetSpec{"ToolbarPlayerLevelFrame", "", 0, 0, 68, 68, 0}));
    });
    t.app.game.GameStart = 0;
    t.app.engine.gotoRoom("room_Frame");
    t.frames(1);
    t.app.net.DBReadInterval = 0;
    t.frames(kReadIntervalFrames - 1);
    EXPECT_EQ(attributeReads(t), 1);
    t.frames(1);
    EXPECT_EQ(attributeReads(t), 2);
    EXPECT_EQ(t.app.net.DBReadInterval, 0);
    // Its reply is heard by the level frame.
    t.http.reply(t.app.net.DBPlayerAttributesRead, 0,
                 "0000000001<br>0000000345 0000002000 0000000014 0000000040 0000000290 " +
                     std::string(20, '%') + " a@b.c" + std::string(55, '%') + "<br>");
    t.frames(1);
    EXPECT_EQ(t.app.player.PlayerLevel, 14);
    EXPECT_EQ(t.app.player.PlayerEmail, "a@b.c");
}

// The read belongs to the game screen that sent it: once the player has left it, its reply
// goes nowhere, not even to the game screen opened again, whose own read would be taken.
TEST_F(ToolbarPlayer, AReadsReplyAfterItsScreenWasLeftGoesNowhere) {
    const std::string levelFourteen =
        "0000000001<br>0000000345 0000002000 0000000014 0000000040 "
        "0000000290 " +
        std::string(20, '%') + " a@b.c" + std::string(55, '%') + "<br>";
    t.app.game.GameStart = 1;
    t.start("room_Game");
    const int sent = t.app.net.DBPlayerAttributesRead;
    ASSERT_EQ(attributeReads(t), 1);
    t.app.game.GameStart = 0;
    t.app.engine.gotoRoom("room_Settings");
    t.frames(1);
    t.app.engine.gotoRoom("room_Game");
    t.frames(1);
    ASSERT_EQ(attributeReads(t), 1);
    ASSERT_EQ(t.app.net.DBPlayerAttributesRead, sent);
    t.http.reply(sent, 0, levelFourteen);
    t.frames(1);
    EXPECT_EQ(t.app.player.PlayerLevel, 12);
    EXPECT_EQ(t.app.player.PlayerEmail, "");

    t.app.game.GameStart = 1;
    t.app.engine.gotoRoom("room_Settings");
    t.frames(1);
    t.app.engine.gotoRoom("room_Game");
    t.frames(1);
    ASSERT_EQ(attributeReads(t), 2);
    t.http.reply(t.app.net.DBPlayerAttributesRead, 0, levelFourteen);
    t.frames(1);
    EXPECT_EQ(t.app.player.PlayerLevel, 14);
}

TEST_F(ToolbarPlayer, ReturningToARunningGameReadsNothingAndNoNetworkSendsNothing) {
    t.app.game.GameStart = 0;
    t.start("room_Game");
    t.frames(2);
    EXPECT_EQ(attributeReads(t), 0);
    TestApp offline;
    offline.app.game.GameStart = 1;
    offline.start("room_Game");
    offline.frames(1);
    EXPECT_TRUE(offline.http.requests().empty());
}

TEST_F(ToolbarPlayer, ShowsLevelNameAndProgressInTheLevelColour) {
    t.start("room_Game");
    t.frames(1);
    const auto frame = t.canvas.sprites("spr_PlayerLevelFrame");
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].frame, 1);
    const auto number = t.canvas.texts("12");
    ASSERT_EQ(number.size(), 1u);
    EXPECT_EQ(number[0].style.color, (Color{0, 160, 224}));
    EXPECT_EQ(t.canvas.texts("Ana").size(), 1u);
    const auto bar = t.canvas.sprites("spr_ToolbarPlayerProgress");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_FLOAT_EQ(bar[0].xscale, 0.25f);
    EXPECT_EQ(bar[0].frame, 1);
    EXPECT_EQ(t.canvas.sprites("spr_ToolbarPlayerProgressBack").size(), 1u);

    t.app.player.PlayerLevel = 0;
    t.app.player.PlayerDiffNext = 0;
    t.frames(1);
    // No number in the frame (the game's total may show a 0 elsewhere).
    const Control* f = t.app.engine.findFirst("ToolbarPlayerLevelFrame");
    for (const auto& c : t.canvas.texts("0")) EXPECT_FALSE(c.x > f->x && c.x < f->x + 68);
    EXPECT_FLOAT_EQ(t.canvas.sprites("spr_ToolbarPlayerProgress").at(0).xscale, 0);
}

TEST_F(ToolbarPlayer, EveryPartOfTheBlockOpensThePlayerScreenOnlyWhenAllowed) {
    const char* parts[] = {"ToolbarPlayerLevelFrame", "ToolbarPlayerName",
                           "ToolbarPlayerLevelProgressBack", "ToolbarPlayerLevelProgress"};
    for (const char* part : parts) {
        TestApp u;
        u.app.player.PlayerZPN = 345;
        u.start("room_Game");
        u.tap(part);
        u.frames(1);
        EXPECT_EQ(u.app.engine.room(), "room_Player") << part;
    }
    const struct {
        int zpn, dialog, rolling;
    } refused[] = {{-1, -1, 0}, {0, -1, 0}, {345, 2, 0}, {345, -1, 1}};
    for (const auto& r : refused) {
        TestApp u;
        u.app.player.PlayerZPN = r.zpn;
        u.start("room_Game");
        u.app.shell.DialogMessage = r.dialog;
        u.app.game.DiceRolling = r.rolling;
        u.tap("ToolbarPlayerName");
        u.frames(1);
        EXPECT_EQ(u.app.engine.room(), "room_Game") << r.zpn << " " << r.dialog << " " << r.rolling;
    }
}

// "NR" on the toolbar is where a new player finds registration; each part of the block
// opens one prompt, even where two of its controls lie on one another.
TEST_F(ToolbarPlayer, AnUnregisteredPlayersBlockLeadsToRegistration) {
    const char* parts[] = {"ToolbarPlayerLevelFrame", "ToolbarPlayerLevelNumber",
                           "ToolbarPlayerName", "ToolbarPlayerLevelProgressBack",
                           "ToolbarPlayerLevelProgress"};
    for (const char* part : parts) {
        TestApp u;
        u.network.set(true);
        u.app.player.PasswordsForThisRunTold = 1;
        u.start("room_Game");
        u.frames(1);
        // the empty bar says where it leads
        EXPECT_EQ(u.canvas.sprites("spr_ToolbarPlayerProgressBack").at(0).frame, 1);
        u.tap(part);
        u.frames(1);
        ASSERT_TRUE(u.dialogs.open()) << part;
        EXPECT_EQ(u.dialogs.kind(), DialogKind::Login) << part;
        EXPECT_EQ(u.dialogs.caption(), "Register New Player") << part;
        ASSERT_TRUE(u.dialogs.answer({"Bob", "secret"}));
        u.frames(1);
        EXPECT_FALSE(u.dialogs.open()) << part << " opened a second prompt";
        int inserts = 0;
        for (const auto& r : u.http.requests()) {
            inserts += r.url.find("PlayerInsertV01.php?name=Bob&") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(inserts, 1) << part;
        EXPECT_EQ(u.app.engine.room(), "room_Game") << part;
    }
    // not while a dialog of the game screen is open or the dice roll
    for (const auto& [dialog, rolling] : {std::pair{2, 0}, std::pair{-1, 1}}) {
        TestApp u;
        u.network.set(true);
        u.start("room_Game");
        u.app.shell.DialogMessage = dialog;
        u.app.game.DiceRolling = rolling;
        u.tap("ToolbarPlayerName");
        u.frames(1);
        EXPECT_FALSE(u.dialogs.open()) << dialog << " " << rolling;
    }
    // in Slovenian too; a registered player's bar says nothing of registration
    TestApp sl;
    sl.app.settings.SettingsLanguage = "SL";
    sl.start("room_Game");
    sl.frames(1);
    EXPECT_EQ(sl.canvas.sprites("spr_ToolbarPlayerProgressBack").at(0).frame, 2);
    t.start("room_Game");
    t.frames(1);
    EXPECT_EQ(t.canvas.sprites("spr_ToolbarPlayerProgressBack").at(0).frame, 0);
}

// Level 0 has no number; a player figure fills its grey ring so that it does not look
// empty, with a "+" while the player is not registered.
TEST_F(ToolbarPlayer, ALevelZeroRingHoldsAPlayerFigure) {
    const struct {
        int zpn, level, frame;
        const char* number;
    } cases[] = {{-1, 0, 6, ""}, {345, 0, 7, ""}, {345, 12, 1, "12"}, {345, 9, 0, "9"}};
    for (const auto& c : cases) {
        TestApp u;
        u.app.player.PlayerZPN = c.zpn;
        u.app.player.PlayerLevel = c.level;
        u.start("room_Game");
        u.frames(1);
        const auto ring = u.canvas.sprites("spr_PlayerLevelFrame");
        ASSERT_EQ(ring.size(), 1u);
        EXPECT_EQ(ring[0].frame, c.frame) << c.zpn << " at level " << c.level;
        if (*c.number) {
            EXPECT_EQ(u.canvas.texts(c.number).size(), 1u) << c.level;
        }
    }
}

TEST_F(ToolbarPlayer, TheStripItemsDoNotOverlap) {
    t.start("room_Game");
    t.frames(1);
    const char* items[] = {
        "ToolbarText",       "ToolbarSettings",  "ToolbarHelp",      "ToolbarPlayerLevelFrame",
        "ToolbarPlayerName", "ToolbarGameNewN1", "ToolbarGameNewN4", "ToolbarMenu"};
    float right = 0;
    for (const char* name : items) {
        Control* c = t.app.engine.findFirst(name);
        ASSERT_NE(c, nullptr) << name;
        float x, y, w, h;
        t.app.engine.tapArea(*c, x, y, w, h);
        EXPECT_GE(x, right) << name;
        EXPECT_GE(y, 0) << name;
        EXPECT_LE(y + h, 110) << name;
        EXPECT_GE(w, 44) << name << " is too small to tap";
        right = x + w;
    }
    EXPECT_LE(right, 720);
}

}  // namespace
}  // namespace zubrel::test
