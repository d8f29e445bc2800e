// The player screen: level and XP, the ways out, and the e-mail and password changes.
#include <gtest/gtest.h>

#include "accounts/PlayerRoom.h"
#include "platform/Keys.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

struct PlayerScreen : ::testing::Test {
    TestApp t;
    // Through the start-up, whose persistent control hears the service's replies.
    void SetUp() override {
        t.network.set(true);
        t.start();
        t.frames(12);
        PlayerState& p = t.app.player;
        p.PasswordsForThisRunTold = 1;
        p.PlayerZPN = 345;
        p.PlayerName = "Ana";
        p.PlayerPassword = "oldpw";
        p.PlayerEmail = "ana@example.org";
        p.PlayerXP = 1130;
        p.PlayerLevel = 9;
        p.PlayerXPOver = 130;
        p.PlayerDiffNext = 210;
        t.app.engine.gotoRoom("room_Player");
        t.frames(2);
    }
    float x(const char* name) { return t.app.engine.findFirst(name)->x; }
    const HttpReply answer(const char* body) { return {t.http.requests().back().id, 0, body}; }
};

TEST_F(PlayerScreen, LevelFramesOfThisAndTheNextLevelInTheirColours) {
    const auto frames = t.canvas.sprites("spr_PlayerLevelFrame");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].frame, 0);  // level 9: grey
    EXPECT_EQ(frames[1].frame, 1);  // level 10: blue
    EXPECT_EQ(t.canvas.texts("10").at(0).style.color, (Color{0, 160, 224}));
    EXPECT_EQ(t.canvas.texts("9").at(0).style.color, (Color{160, 160, 160}));
    EXPECT_EQ(t.canvas.texts("1000").size(), 1u);  // where level 9 began
    EXPECT_EQ(t.canvas.texts("1210").size(), 1u);  // where level 10 begins
    EXPECT_EQ(t.canvas.texts("1130").size(), 1u);
    EXPECT_EQ(t.canvas.texts("*****").size(), 1u);
    EXPECT_EQ(t.canvas.texts("ana@example.org").size(), 1u);

    t.app.player.PlayerLevel = 0;
    t.frames(1);
    EXPECT_TRUE(t.canvas.texts("0").empty());  // no number for level 0, but level 1 shows
    EXPECT_EQ(t.canvas.texts("1").size(), 1u);
}

TEST_F(PlayerScreen, MarkerAndXpLabelFollowTheProgress) {
    const struct {
        int over, next;
        float stick, label;
    } cases[] = {
        {0, 210, 240, 300},   {0, 0, 240, 300},   {105, 210, 414, 416},
        {210, 210, 590, 532}, {1, 352, 240, 300},  // 241 is not yet moved left
        {2, 352, 240, 300},                        // 242 is
    };
    for (const auto& c : cases) {
        t.app.player.PlayerXPOver = c.over;
        t.app.player.PlayerDiffNext = c.next;
        t.frames(1);
        const float stick = c.over == 1 ? 241 : c.stick;
        EXPECT_FLOAT_EQ(x("PlayerXPStick"), stick) << c.over << "/" << c.next;
        Control* label = t.app.engine.findFirst("PlayerXP");
        EXPECT_FLOAT_EQ(label->x + label->width / 2, c.label) << c.over << "/" << c.next;
    }
}

TEST_F(PlayerScreen, BackToTheRunningGameAndToTheXpRulesAndBack) {
    t.tap("PlayerXPInfo");
    t.frames(1);
    ASSERT_EQ(t.app.engine.room(), "room_InfoXP");
    t.frames(1);
    EXPECT_EQ(t.canvas.texts("Rezultat").size(), 2u);
    EXPECT_EQ(t.canvas.texts("Mesto").size(), 1u);
    EXPECT_EQ(t.canvas.sprites("spr_InfoXPGameType").at(0).frame, 1);  // type 4 first
    t.app.settings.SettingsLanguage = "SL";
    t.frames(1);
    EXPECT_FLOAT_EQ(x("InfoXPPlaceXPMontlyIcon48"), 208);
    EXPECT_FLOAT_EQ(x("InfoXPPlaceXPEventIcon48"), 450);
    EXPECT_EQ(t.canvas.texts("Mesečna lestvica").size(), 1u);
    t.tap("InfoXPCancel");
    t.frames(1);
    ASSERT_EQ(t.app.engine.room(), "room_Player");
    t.app.game.GameStart = 1;
    t.tap("ToolbarPlayerCancel");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Game");
    EXPECT_EQ(t.app.game.GameStart, 0);
}

TEST_F(PlayerScreen, EmailChangeTakenOverOnlyWhenTheServiceAccepts) {
    t.tap("PlayerEmailEdit");
    ASSERT_TRUE(t.dialogs.open());
    EXPECT_EQ(t.dialogs.caption(), "E-mail");
    ASSERT_TRUE(t.dialogs.answer({"ana+new@example.org"}));
    t.frames(1);
    ASSERT_EQ(t.http.requests().size(), 1u);
    EXPECT_EQ(t.http.requests()[0].url,
              t.app.net.ServerDBName +
                  "PlayerSetEmail.php?idPlayer=345&Email=ana%2Bnew%40example.org&pass=oldpw");
    EXPECT_EQ(t.app.net.DBPlayerSetEmail, t.http.requests()[0].id);

    // Refused, then a failed transfer: nothing changes, and each says so.
    const int writes = t.files.writes();
    t.http.reply(t.app.net.DBPlayerSetEmail, 0, " -1");
    t.frames(1);
    EXPECT_EQ(t.dialogs.lastMessage(), "E-mail change not succesful");
    t.dialogs.confirm();
    t.http.reply(t.app.net.DBPlayerSetEmail, -1, " 1");
    t.frames(1);
    EXPECT_EQ(t.dialogs.lastMessage(),
              "The service could not be reached#Check the connection and try again");
    t.dialogs.confirm();
    EXPECT_EQ(t.app.player.PlayerEmail, "ana@example.org");
    EXPECT_EQ(t.files.writes(), writes);

    t.http.reply(t.app.net.DBPlayerSetEmail, 0, " 1");
    t.frames(1);
    EXPECT_EQ(t.app.player.PlayerEmail, "ana+new@example.org");
    EXPECT_EQ(t.dialogs.lastMessage(), "E-mail change succesful");
    EXPECT_EQ(t.files.writes(), writes + 1);
}

TEST_F(PlayerScreen, PasswordChangeIsTypedMaskedAndShowsItsLength) {
    t.app.settings.SettingsLanguage = "SL";
    t.tap("PlayerPasswordEdit");
    ASSERT_TRUE(t.dialogs.open());
    EXPECT_EQ(t.dialogs.caption(), "Geslo");
    t.dialogs.text("šestič");
    t.canvas.beginFrame({});
    t.dialogs.draw(t.canvas);
    for (const auto& c : t.canvas.calls()) EXPECT_EQ(c.name.find("šestič"), std::string::npos);
    t.dialogs.key(keys::Enter);
    t.frames(1);
    ASSERT_EQ(t.http.requests().size(), 1u);
    EXPECT_EQ(t.http.requests()[0].url,
              t.app.net.ServerDBName +
                  "PlayerSetPassword.php?idPlayer=345&Password=%C5%A1esti%C4%8D&pass=oldpw");
    t.http.reply(t.app.net.DBPlayerSetPassword, 0, " 1");
    t.frames(1);
    EXPECT_EQ(t.dialogs.lastMessage(), "Sprememba gesla uspešna");
    EXPECT_EQ(t.app.player.PlayerPassword, "šestič");
    EXPECT_EQ(t.credentials.load(345), "šestič");
    EXPECT_EQ(t.canvas.texts("******").size(), 1u);
}

TEST_F(PlayerScreen, NoNetworkCancelAndLeavingTheScreenChangeNothing) {
    t.network.set(false);
    t.tap("PlayerEmailEdit");
    EXPECT_EQ(t.dialogs.lastMessage(), "No internet connection");
    t.dialogs.confirm();
    EXPECT_FALSE(t.dialogs.open());

    t.network.set(true);
    t.tap("PlayerPasswordEdit");
    t.dialogs.cancel();
    t.frames(1);
    EXPECT_TRUE(t.http.requests().empty());
}

// The service holds the new value once it answers: the change counts on whatever screen
// the player has gone on to, or every later upload would be refused.
TEST_F(PlayerScreen, AChangeAcceptedAfterLeavingTheScreenIsKept) {
    t.tap("PlayerPasswordEdit");
    t.dialogs.answer({"newpw"});
    t.frames(1);
    t.tap("PlayerEmailEdit");
    t.dialogs.answer({"new@example.org"});
    t.frames(1);
    ASSERT_EQ(t.http.requests().size(), 2u);
    t.tap("ToolbarPlayerCancel");
    t.frames(1);
    ASSERT_EQ(t.app.engine.room(), "room_Game");
    t.http.reply(t.app.net.DBPlayerSetPassword, 0, " 1");
    t.frames(1);
    EXPECT_EQ(t.app.player.PlayerPassword, "newpw");
    EXPECT_EQ(t.credentials.load(345), "newpw");
    EXPECT_EQ(t.dialogs.lastMessage(), "Password change succesful");
    t.dialogs.confirm();
    t.http.reply(t.app.net.DBPlayerSetEmail, 0, " 1");
    t.frames(1);
    EXPECT_EQ(t.app.player.PlayerEmail, "new@example.org");
    EXPECT_EQ(t.files.readIni("Zubrel.sav").get("R0", "SavedPlayerEmail"), "new@example.org");
}

}  // namespace
}  // namespace zubrel::test
