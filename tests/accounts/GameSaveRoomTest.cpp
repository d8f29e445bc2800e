// The save-game screen: the player rows' layout, picks, and Save storing the game once.
#include <gtest/gtest.h>

#include "accounts/Players.h"
#include "storage/LocalResults.h"
#include "storage/SaveFile.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

struct GameSave : ::testing::Test {
    TestApp t;
    void SetUp() override { t.start(); }
    void others(int n) {
        const char* names[] = {"Ann", "Bo", "Cy", "Dee", "Eve", "Fay", "Gus", "Hal"};
        for (int i = 0; i < n; ++i) {
            t.app.player.PlayersOther[static_cast<std::size_t>(i)] = {10 + i, i + 1,    0,  0, 0,
                                                                      0,      names[i], "", ""};
        }
    }
    void enter() {
        t.app.game.SaveGameDBEnable = 1;
        t.app.engine.gotoRoom("room_GameSave");
        t.frames(1);
    }
    float y(const char* name) { return t.app.engine.findFirst(name)->y; }
    int visibleRows() {
        int n = 0;
        for (Control* c : t.app.engine.find("GameSaveOP")) n += c->visible ? 1 : 0;
        return n;
    }
};

TEST_F(GameSave, RowsPanelAndButtonsFollowTheNumberOfOtherPlayers) {
    const struct {
        int others;
        float reg;
        bool panel;
    } cases[] = {{0, 678, false}, {3, 862, true}, {8, 1132, true}};
    for (const auto& c : cases) {
        t.app.player.PlayersOther = {};
        others(c.others);
        enter();
        EXPECT_EQ(t.app.shell.RoomName, "room_GameSave");
        EXPECT_EQ(visibleRows(), c.others);
        EXPECT_EQ(y("GameSaveButtonPlayerRegister"), c.reg) << c.others;
        EXPECT_EQ(y("GameSaveButtonPlayerLogin"), c.reg + 76) << c.others;
        Control* panel = t.app.engine.findFirst("GameSaveOtherPlayerGrey");
        EXPECT_EQ(panel->visible, c.panel) << c.others;
        if (!c.panel) continue;
        // the band holds every row and ends above the Register button
        const Control* last = nullptr;
        for (Control* r : t.app.engine.find("GameSaveOP")) {
            if (r->visible) last = r;
        }
        ASSERT_NE(last, nullptr);
        EXPECT_GE(panel->y + panel->height, last->y + last->height) << c.others;
        EXPECT_LT(panel->y + panel->height, c.reg) << c.others;
        EXPECT_FLOAT_EQ(panel->yscale, panel->height / 444) << c.others;
    }
}

TEST_F(GameSave, SaveStoresTheGameOnceUnderTheCurrentPlayerAndReturnsToTheTable) {
    enter();
    t.app.game.GameType = 1;
    t.app.game.Result = 230;
    const int writes = t.files.writes();
    t.tap("GameSaveBSave");
    EXPECT_EQ(t.app.game.SaveGameDBEnable, 0);
    EXPECT_EQ(t.app.results.SavedNumberRusults1, 1);
    EXPECT_EQ(t.app.results.Saved1[0].SavedPlayerZPN, "-1");
    EXPECT_EQ(t.app.results.Saved1[0].SavedName, "NR");
    EXPECT_EQ(t.app.game.GameStart, 0);
    EXPECT_EQ(t.app.results.ResultFromGame, 1);
    EXPECT_EQ(t.app.engine.room(), "room_Game");
    EXPECT_TRUE(t.http.requests().empty());  // nothing is sent for "NR"

    // A second tap, even if the screen were still there, stores nothing more.
    t.app.engine.gotoRoom("room_GameSave");
    t.frames(1);
    t.tap("GameSaveBSave");
    EXPECT_EQ(t.app.results.SavedNumberRusults1, 1);
    EXPECT_EQ(t.app.engine.room(), "room_GameSave");
    EXPECT_EQ(t.files.writes(), writes + 1);
    EXPECT_EQ(t.canvas.sprites("spr_GameSaveButton").at(0).frame, 0);
}

TEST_F(GameSave, APickedRowOwnsTheGameAndTheRowsFollowAtOnce) {
    others(3);
    t.app.player.PlayerZPN = 77;
    t.app.player.PlayerName = "Zed";
    enter();
    t.tap("GameSaveOP", 1);  // Bo
    EXPECT_EQ(t.app.player.PlayerName, "Bo");
    t.frames(1);
    EXPECT_EQ(visibleRows(), 3);  // Ann, Cy, Zed
    EXPECT_EQ(t.app.player.PlayersOther[2].PlayersOtherName, "Zed");
    EXPECT_EQ(IniDoc::parse(t.files.read(kSaveFile).value_or("")).get("R0", "SavedPlayerName"),
              "Bo");
    t.app.game.GameType = 4;
    t.tap("GameSaveBSave");
    EXPECT_EQ(t.app.results.Saved4[0].SavedName, "Bo");
    EXPECT_EQ(t.app.results.Saved4[0].SavedPlayerZPN, "11");
}

TEST_F(GameSave, ATournamentGameHidesTheOtherPlayersAndTheAccountButtons) {
    others(2);
    t.app.tournament.TournamentPlay = 1;
    enter();
    EXPECT_EQ(visibleRows(), 0);
    for (const char* n : {"GameSaveOtherPlayer", "GameSaveOtherPlayerGrey",
                          "GameSaveButtonPlayerLogin", "GameSaveButtonPlayerRegister"}) {
        EXPECT_FALSE(t.app.engine.findFirst(n)->visible) << n;
    }
    EXPECT_TRUE(t.canvas.texts(" Other player").empty());
    EXPECT_TRUE(t.app.engine.findFirst("GameSaveBSave")->visible);
}

// With 100 better games kept, Save says so in the player's language; a registered
// player's game waits for upload outside the ranked list instead of being lost.
TEST_F(GameSave, AGameBelowAFullListIsToldAndARegisteredOnesWaitsForUpload) {
    struct Case {
        int zpn;
        const char* language;
        const char* notice;
        int waiting;
    } cases[] = {
        {-1, "EN", "This game is not among the 100 best#kept on this device.#Register", 0},
        {-1, "SL", "Ta igra ni med 100 najboljšimi#na tej napravi.#Registriraj", 0},
        {7, "EN", "This game is not among the 100 best#kept on this device.#It stays", 1},
        {7, "SL", "Ta igra ni med 100 najboljšimi#na tej napravi.#Tu ostane", 1},
    };
    for (const Case& c : cases) {
        TestApp t;
        t.start();
        t.app.settings.SettingsLanguage = c.language;
        t.app.player.PlayerZPN = c.zpn;
        t.app.game.GameType = 1;
        for (int i = 0; i < 100; ++i) {
            t.app.game.Result = 500 + i;
            storage::rankFinishedGame(t.app);
        }
        t.app.game.Result = 120;
        t.app.game.SaveGameDBEnable = 1;
        t.app.engine.gotoRoom("room_GameSave");
        t.frames(1);
        t.tap("GameSaveBSave");
        EXPECT_TRUE(t.dialogs.lastMessage().starts_with(c.notice)) << t.dialogs.lastMessage();
        EXPECT_EQ(t.app.results.SavedNumberRusults1, 100);
        EXPECT_EQ(t.app.results.Saved1[99].SavedResult, 500);
        ASSERT_EQ(t.app.results.SavedNumberWaiting, c.waiting) << c.zpn;
        if (c.waiting == 0) continue;
        EXPECT_EQ(t.app.results.SavedWaiting[0].SavedResult, 120);
        // and the next run still has it
        TestApp next;
        next.files.write(kSaveFile, t.files.read(kSaveFile).value_or(""));
        next.start();
        ASSERT_EQ(next.app.results.SavedNumberWaiting, 1);
        EXPECT_EQ(next.app.results.SavedWaiting[0].SavedID, 101);
    }
}

}  // namespace
}  // namespace zubrel::test
