#include <cstdint>
#include <cstdio>
#include <string>

#include "GameFixture.h"
#include "game/RunningGame.h"

namespace zubrel::test {
namespace {

using RunningGameTest = GameFixture;

// A turn entered, then an announcement pending with a die held: every snapshot in use.
void playPartOfAGame(GameFixture& f) {
    f.rollWith({2, 2, 2, 5, 6});
    f.tapCell(1, 1);
    f.rollWith({3, 3, 4, 4, 4});
    f.tapCell(3, 12);
    f.t.tap("ButtonDice_2");
}

TEST_F(RunningGameTest, TheFileHoldsTheGameAsPlayedAndGivesItBackWhole) {
    t.app.player.PlayerZPN = 11;
    t.app.player.PlayerName = "Ana 100%\tx";  // a name is one line, whatever it holds
    playPartOfAGame(*this);
    t.frames(1);
    ASSERT_EQ(g.Napoved, 1);
    const RunningGame played = RunningGame::capture(t.app);
    const auto text = t.files.read(kRunningGameFile);
    ASSERT_TRUE(text);
    const auto read = RunningGame::parse(*text);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, played);
    EXPECT_EQ(read->DiceTableRollEnable, (std::array<int, 5>{1, 1, 0, 1, 1}));
    EXPECT_EQ(read->MainTable[1][1], 6);
    EXPECT_EQ(read->PlayerZPN, 11);
    EXPECT_EQ(read->PlayerName, "Ana 100%\tx");

    // Given to a fresh game, undo then withdraws the announcement as it would have.
    TestApp other;
    other.start("room_Game");
    read->apply(other.app);
    EXPECT_EQ(other.app.game.MainTable, g.MainTable);
    other.tap("ToolbarGameUndo");
    EXPECT_EQ(other.app.game.Napoved, 0);
    EXPECT_EQ(other.app.game.MainTable[3][12], -202);
}

TEST_F(RunningGameTest, ANewGameOrNothingPlayedLeavesNoFile) {
    rollWith({1, 1, 1, 1, 1});
    t.frames(1);
    EXPECT_TRUE(t.files.exists(kRunningGameFile));
    t.tap("ToolbarGameNewType4");
    t.frames(1);
    EXPECT_FALSE(t.files.exists(kRunningGameFile));
}

TEST(RunningGameFile, DamageOfAnyKindIsRefused) {
    RunningGame game;
    for (auto& column : game.MainTable) column.fill(-201);
    game.MainTable[1][0] = 3;
    game.NumberEnters = 1;
    game.DiceTable = {1, 2, 3, 4, 5};
    const std::string good = game.serialize();
    ASSERT_TRUE(RunningGame::parse(good));

    RunningGame lying = game;
    lying.NumberEnters = 2;  // one cell holds a score: the count cannot be two
    RunningGame badDie = game;
    badDie.DiceTable[4] = 7;
    std::string flipped = good;
    flipped[flipped.find("MainTable=") + 12] ^= 1;
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"one bit flipped", flipped},
        {"check missing", good.substr(0, good.find("Check="))},
        {"entries against the table", lying.serialize()},
        {"a die with seven dots", badDie.serialize()},
        {"not this file", "[R0]\nSavedZPN=5\n"},
    };
    for (const auto& c : cases) EXPECT_FALSE(RunningGame::parse(c.text)) << c.what;
}

// The same game as the first version of the file wrote it: no player, no player's name.
std::string firstVersion(const RunningGame& game) {
    std::string text = game.serialize();
    auto drop = [&text](const std::string& key) {
        const auto at = text.find("\n" + key + "=");
        text.erase(at + 1, text.find('\n', at + 1) - at);
    };
    drop("PlayerZPN");
    drop("PlayerName");
    text.erase(text.find("Check="));
    text.replace(text.find("Version=2"), 9, "Version=1");
    std::uint32_t h = 2166136261u;  // the file's FNV-1a check
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    char check[16];
    std::snprintf(check, sizeof check, "%08x", h);
    return text + "Check=" + check + "\n";
}

// A tournament game cut short, kept on a device where Ana is current and Bor is stored:
// continuing it gives it to the player who left it, or, when that player is not here, to
// Ana as an ordinary game.
TEST(RunningGameOwner, ContinuingGoesBackToThePlayerWhoLeftTheGame) {
    struct Case {
        const char* what;
        int zpn;  // whose game the file says, -2 for a file of the first version
        const char* name;
        const char* question;
        int nowPlaying;
        int tournamentGame;
        bool finished = false;  // all 13 entries made: Yes opens the save-game screen
    } cases[] = {
        {"Ana's own", 11, "Ana", "Ana, continue the game you left?#Answering No starts a new game.",
         11, 77},
        {"Bor's, stored here", 12, "Bor",
         "Continue the game Bor left?#Answering Yes switches to Bor.#Answering No starts a new "
         "game.",
         12, 77},
        {"Cene's, not here", 13, "Cene",
         "The game of Cene was left unfinished,#and the player is not on this device.#"
         "Continue it as your game, just for fun?#Answering No starts a new game.",
         11, 0},
        {"nobody's, the first version", -2, "",
         "Ana, continue the game you left?#Answering No starts a new game.", 11, 0},
        {"Bor's, finished", 12, "Bor",
         "The last game of Bor ended but was not saved.#Answering Yes switches to Bor and saves "
         "it.",
         12, 77, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp t;
        PlayerState& p = t.app.player;
        p.PlayerZPN = 11;
        p.PlayerName = "Ana";
        p.PlayersOther[0].PlayersOtherID = 12;
        p.PlayersOther[0].PlayersOtherName = "Bor";
        p.PlayersOther[0].PlayersOtherOrder = 1;
        RunningGame kept;
        for (auto& column : kept.MainTable) column.fill(-201);
        kept.MainTable[1][0] = 3;
        kept.NumberEnters = 1;
        if (c.finished) {
            kept.GameType = 1;
            for (int r : {1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14}) kept.MainTable[1][r] = 0;
            kept.NumberEnters = 13;
        }
        kept.TournamentGameID = 77;
        kept.TournamentIForGame = 0;
        kept.PlayerZPN = c.zpn == -2 ? 0 : c.zpn;
        kept.PlayerName = c.name;
        t.files.write(kRunningGameFile, c.zpn == -2 ? firstVersion(kept) : kept.serialize());

        t.start("room_Game");
        ASSERT_TRUE(t.dialogs.open());
        EXPECT_EQ(t.dialogs.caption(), c.question);
        t.dialogs.answerYesNo(true);
        t.frames(2);
        EXPECT_EQ(p.PlayerZPN, c.nowPlaying);
        EXPECT_EQ(t.app.tournament.TournamentPlay, c.tournamentGame != 0 ? 1 : 0);
        EXPECT_EQ(t.app.tournament.TournamentGameID, c.tournamentGame);
        EXPECT_EQ(t.app.game.MainTable[1][0], 3);
        EXPECT_EQ(t.app.engine.room(), c.finished ? "room_GameSave" : "room_Game");
        if (c.finished) continue;
        // Written again at once, as the game of the player who goes on with it.
        const auto text = t.files.read(kRunningGameFile);
        ASSERT_TRUE(text);
        const auto now = RunningGame::parse(*text);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->PlayerZPN, c.nowPlaying);
        EXPECT_EQ(now->TournamentGameID, c.tournamentGame);
    }
}

}  // namespace
}  // namespace zubrel::test
