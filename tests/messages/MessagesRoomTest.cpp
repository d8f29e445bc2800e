// The game toolbar's news marker, the ways to the messages screen and the screen itself.
#include <gtest/gtest.h>

#include "NewsReply.h"
#include "storage/NewsFile.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

int newsReads(const TestApp& t) {
    int n = 0;
    for (const auto& r : t.http.requests())
        n += r.url.find("MessagesRead.php?") != std::string::npos;
    return n;
}

bool markerShown(TestApp& t) {
    Control* c = t.app.engine.findFirst("ToolbarMessageS");
    return c && c->visible;
}

struct MessagesScreen : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.network.set(true);
        t.app.player.PlayerName = "Ana";
    }
    // The game screen for a new game from the welcome screen, which asks for the news.
    void openGame() {
        t.app.shell.FirstStart = 1;
        t.app.game.GameStart = 1;
        t.start("room_Game");
        t.frames(1);
    }
    void answerNews(const std::string& body) {
        t.http.reply(t.app.net.DBMessagesRead, 0, body);
        t.frames(1);
    }
};

TEST_F(MessagesScreen, ANewVersionShowsTheMarkerUntilTheScreenIsOpenedAndAfterARestart) {
    t.app.messages.MessagesVersionOld = t.app.messages.MessagesVersionNew = 5;
    openGame();
    EXPECT_EQ(t.app.shell.FirstStart, 0);
    EXPECT_FALSE(markerShown(t));
    answerNews(newsBody(7, {{.number = 1}, {.number = 2}}));
    ASSERT_TRUE(markerShown(t));

    t.tap("ToolbarMessageS");
    t.frames(1);
    EXPECT_EQ(t.field("RoomName"), "room_Messages");
    EXPECT_EQ(t.app.messages.MessagesVersionOld, 7);
    EXPECT_EQ(t.app.messages.MessageIndex, 1);
    t.tap("MessagesBack");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Game");
    EXPECT_EQ(t.app.game.GameStart, 0);
    EXPECT_FALSE(markerShown(t));

    TestApp again;
    again.files.write(kNewsFile, *t.files.read(kNewsFile));
    again.start();
    again.frames(1);
    EXPECT_EQ(again.app.messages.MessagesVersionOld, 7);
    EXPECT_EQ(again.app.messages.MessagesVersionNew, 7);
    EXPECT_EQ(again.app.messages.MessagesCount, 2);
    again.app.game.GameStart = 0;
    again.app.engine.gotoRoom("room_Game");
    again.frames(1);
    EXPECT_FALSE(markerShown(again));
}

TEST_F(MessagesScreen, TheNewsAreAskedForOnceForANewGameAndWithEveryRefresh) {
    openGame();
    // The player block's refresh asks when a new game opens; the marker does not ask again.
    EXPECT_EQ(newsReads(t), 1);
    t.app.game.GameStart = 0;
    t.app.engine.gotoRoom("room_Messages");
    t.frames(1);
    t.app.engine.gotoRoom("room_Game");
    t.frames(1);
    EXPECT_EQ(newsReads(t), 1) << "coming back to a running game asks nothing";
}

TEST_F(MessagesScreen, TheMarkerTakesNoTapWhileADialogIsOpenOrTheDiceRoll) {
    openGame();
    answerNews(newsBody(1, {{}}));
    for (auto block :
         {+[](App& a) { a.shell.DialogMessage = 2; }, +[](App& a) { a.game.DiceRolling = 1; }}) {
        t.app.shell.DialogMessage = -1;
        t.app.game.DiceRolling = 0;
        block(t.app);
        Control* c = t.app.engine.findFirst("ToolbarMessageS");
        ASSERT_NE(c, nullptr);
        c->onRelease(0, 0);
        t.frames(1);
        EXPECT_EQ(t.app.engine.room(), "room_Game");
        EXPECT_EQ(t.app.messages.MessagesVersionOld, 0);
    }
}

TEST_F(MessagesScreen, TheToolbarAndMenuWaysAlsoTakeTheNewsAsSeen) {
    for (const char* way : {"ToolbarText", "ToolbarMessageN"}) {
        t.app.game.GameStart = 0;
        t.start("room_Game");
        t.frames(1);
        t.app.messages.MessagesVersionNew += 3;
        if (std::string(way) == "ToolbarMessageN") {
            t.tap("ToolbarMenu");
            t.frames(20);
        }
        t.tap(way);
        t.frames(2);
        EXPECT_EQ(t.app.engine.room(), "room_Messages") << way;
        EXPECT_EQ(t.app.messages.MessagesVersionOld, t.app.messages.MessagesVersionNew) << way;
        EXPECT_EQ(t.app.shell.MenuExt, 0) << way;
        EXPECT_TRUE(t.files.exists(kNewsFile)) << way;
    }
}

TEST_F(MessagesScreen, OpensOnTheLastMessageAndStepsBackAndForth) {
    t.app.settings.SettingsLanguage = "SL";
    openGame();
    answerNews(newsBody(2, {{.number = 3, .day = 1, .titleSL = "Prvo", .line = 1, .sl = "ena"},
                            {.number = 8,
                             .month = 11,
                             .day = 24,
                             .titleSL = "Drugo",
                             .line = 1,
                             .posY = 0,
                             .sl = "dva"},
                            {.number = 8,
                             .month = 11,
                             .day = 24,
                             .titleSL = "Drugo",
                             .line = 2,
                             .posY = 90,
                             .sl = "tri"}}));
    t.app.engine.gotoRoom("room_Messages");
    t.frames(2);
    auto frameOf = [&](const char* name) { return t.app.engine.findFirst(name)->frame; };
    EXPECT_EQ(t.app.messages.MessageIndex, 1);
    EXPECT_EQ(frameOf("ToolbarMessagesNext"), 1);
    EXPECT_EQ(frameOf("ToolbarMessagesPrev"), 0);
    EXPECT_EQ(t.canvas.texts("24/11/2026").size(), 1u);
    EXPECT_EQ(t.canvas.texts("Drugo").size(), 1u);
    EXPECT_EQ(t.canvas.texts("Sporočila").size(), 1u);
    const auto one = t.canvas.texts("dva"), two = t.canvas.texts("tri");
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_FLOAT_EQ(two[0].y - one[0].y, 90);

    t.tap("ToolbarMessagesNext");
    EXPECT_EQ(t.app.messages.MessageIndex, 1);
    t.tap("ToolbarMessagesPrev");
    EXPECT_EQ(t.app.messages.MessageIndex, 0);
    t.tap("ToolbarMessagesPrev");
    EXPECT_EQ(t.app.messages.MessageIndex, 0);
    t.frames(1);
    EXPECT_EQ(frameOf("ToolbarMessagesPrev"), 1);
    EXPECT_EQ(frameOf("ToolbarMessagesNext"), 0);
    EXPECT_EQ(t.canvas.texts("1/3/2026").size(), 1u);
    EXPECT_EQ(t.canvas.texts("ena").size(), 1u);
    EXPECT_TRUE(t.canvas.texts("tri").empty());
}

TEST_F(MessagesScreen, WithoutMessagesOnlyTheHeaderIsWritten) {
    t.start("room_Messages");
    t.frames(1);
    int texts = 0;
    for (const auto& c : t.canvas.calls()) texts += c.kind == FakeCanvas::Call::Text;
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(t.canvas.texts("Messages").size(), 1u);
    t.tap("ToolbarMessagesNext");
    t.tap("ToolbarMessagesPrev");
    EXPECT_EQ(t.app.messages.MessageIndex, -1);
}

// A line wider than the screen breaks at its blanks instead of being squeezed, and the
// lines below it move down by the lines the breaks added.
TEST_F(MessagesScreen, ALongLineBreaksAtWordsAndPushesTheNextLineDown) {
    std::string words;
    for (int k = 0; k < 20; ++k) words += (k ? " " : "") + std::string("abcdefghi");
    openGame();
    answerNews(newsBody(
        2, {{.line = 1, .posY = 0, .en = words}, {.line = 2, .posY = 30, .en = "next#line"}}));
    t.app.engine.gotoRoom("room_Messages");
    t.frames(2);
    const auto first = t.canvas.texts(words), second = t.canvas.texts("next#line");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(t.canvas.fitText(words, first[0].style).fit, TextFit::Wrapped);
    // six words of ten characters fit the 616 pixels: four lines
    EXPECT_FLOAT_EQ(second[0].y - first[0].y, 30 + 3 * t.canvas.lineHeight(Font::Small));
}

}  // namespace
}  // namespace zubrel::test
