// Reading the service's news reply and keeping the news in "Zubrel.mes".
#include <gtest/gtest.h>

#include "NewsReply.h"
#include "net/MessagesRead.h"
#include "storage/NewsFile.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

struct News : ::testing::Test {
    TestApp t;
    MessagesState& m = t.app.messages;
};

TEST_F(News, LinesOfOneNumberFormOneMessageAndEachNewNumberStartsTheNext) {
    t.app.player.PlayerName = "Ana";
    net::readNews(t.app,
                  newsBody(7, {{.number = 4, .titleEN = "Old", .line = 1, .posY = 0, .en = "a"},
                               {.number = 4,
                                .day = 12,
                                .titleEN = "Spring",
                                .line = 2,
                                .posY = 40,
                                .en = "b",
                                .sl = "č"},
                               {.number = 9, .titleEN = "Cup", .titleSL = "Pokal", .line = 1}}));
    EXPECT_EQ(m.MessagesVersionNew, 7);
    EXPECT_EQ(m.MessagesVersionOld, 0) << "only opening the screen takes a version as seen";
    ASSERT_EQ(m.MessagesCount, 2);
    const MessageRecord& first = m.messages[0];
    EXPECT_EQ(first.MessageId, 1);
    EXPECT_EQ(first.MessageTitleEN, "Spring") << "the last line's title stays";
    EXPECT_EQ(first.MessageDateDay, 12);
    ASSERT_EQ(first.MessageTextLineCount, 2);
    EXPECT_EQ(first.lines[0].MessageTextLineEN, "a");
    EXPECT_EQ(first.lines[1].MessageLineId, 2);
    EXPECT_EQ(first.lines[1].MessageTextLinePosY, 40);
    EXPECT_EQ(first.lines[1].MessageTextLineSL, "č");
    EXPECT_EQ(m.messages[1].MessageId, 2);
    EXPECT_EQ(m.messages[1].MessageTitleSL, "Pokal");
    EXPECT_EQ(m.messages[1].MessageDateYear, 2026);
    EXPECT_EQ(m.messages[1].MessageDateMonth, 3);
}

TEST_F(News, StatusDecidesWhoSeesALine) {
    struct Case {
        int status;
        const char* player;
        int shown;
    };
    const Case cases[] = {
        {2, "Ana", 1},           {1, "Ana", 0},           {1, "ZubrelPreview", 1},
        {1, "zubrelpreview", 0}, {0, "ZubrelPreview", 0}, {3, "ZubrelPreview", 0},
    };
    for (const Case& c : cases) {
        t.app.player.PlayerName = c.player;
        net::readNews(t.app, newsBody(3, {{.status = c.status}}));
        EXPECT_EQ(m.MessagesCount, c.shown) << "status " << c.status << " for " << c.player;
    }
}

TEST_F(News, EveryReplyReplacesTheHeldSetAndABrokenOneChangesNothing) {
    net::readNews(t.app, newsBody(2, {{.number = 1}, {.number = 2}}));
    ASSERT_EQ(m.MessagesCount, 2);
    for (const char* broken : {"", "0000000009", "0000000009<br>", "xx<br>0000000001<br>"}) {
        net::readNews(t.app, broken);
        EXPECT_EQ(m.MessagesCount, 2) << broken;
        EXPECT_EQ(m.MessagesVersionNew, 2) << broken;
    }
    // Line numbers that point nowhere are dropped rather than read.
    net::readNews(t.app, newsBody(3, {{.number = 5, .line = 0}, {.number = 6, .line = 1}}));
    ASSERT_EQ(m.MessagesCount, 1);
    EXPECT_EQ(m.messages[0].MessageTextLineCount, 1);
    net::readNews(t.app, newsBody(4, {}));
    EXPECT_EQ(m.MessagesCount, 0);
    EXPECT_EQ(m.MessagesVersionNew, 4);
}

TEST_F(News, TheFileKeepsEveryFieldAndTheOpenedVersion) {
    net::readNews(t.app,
                  newsBody(7, {{.number = 1, .titleEN = "Één", .line = 1, .posY = 5, .en = "x#y"},
                               {.number = 1, .titleEN = "Één", .line = 2, .posY = 60, .sl = "š"}}));
    m.MessagesVersionOld = 5;
    storage::saveNews(t.app);
    const std::string text = *t.files.read(kNewsFile);
    EXPECT_NE(text.find("global.MessageTextLineCount"), std::string::npos);
    EXPECT_NE(text.find("[ML0L1]"), std::string::npos);

    TestApp other;
    other.files.write(kNewsFile, text);
    storage::loadNews(other.app);
    const MessagesState& o = other.app.messages;
    EXPECT_EQ(o.MessagesVersionOld, 5);
    ASSERT_EQ(o.MessagesCount, 1);
    EXPECT_EQ(o.messages[0].MessageTitleEN, "Één");
    ASSERT_EQ(o.messages[0].MessageTextLineCount, 2);
    EXPECT_EQ(o.messages[0].lines[0].MessageTextLineEN, "x#y");
    EXPECT_EQ(o.messages[0].lines[1].MessageTextLinePosY, 60);
    EXPECT_EQ(o.messages[0].lines[1].MessageTextLineSL, "š");
}

TEST_F(News, AFileWithMissingKeysReadsAsDefaults) {
    t.files.write(kNewsFile, "[M0]\nSavedMessagesCount=1\n[M0]\n");
    storage::loadNews(t.app);
    ASSERT_EQ(m.MessagesCount, 1);
    EXPECT_EQ(m.MessagesVersionOld, 0);
    EXPECT_EQ(m.messages[0].MessageTitleEN, "");
    EXPECT_EQ(m.messages[0].MessageTextLineCount, 0);
}

TEST_F(News, TheReadGoesOnlyWithANetworkAndItsReplyOnlyWhenItAnswersIt) {
    net::requestNews(t.app);
    EXPECT_TRUE(t.http.requests().empty());
    t.network.set(true);
    t.app.net.ServerDBName = "https://z.test/";
    net::requestNews(t.app);
    ASSERT_EQ(t.http.requests().size(), 1u);
    EXPECT_EQ(t.http.requests()[0].method, "POST");
    EXPECT_EQ(t.http.requests()[0].url, "https://z.test/MessagesRead.php?");
    const int id = t.app.net.DBMessagesRead;
    net::receiveNews(t.app, {id + 1, 0, newsBody(8, {{}})});
    net::receiveNews(t.app, {id, 7, newsBody(8, {{}})});
    EXPECT_EQ(m.MessagesCount, 0);
    EXPECT_FALSE(t.files.exists(kNewsFile));
    net::receiveNews(t.app, {id, 0, newsBody(8, {{}})});
    EXPECT_EQ(m.MessagesCount, 1);
    EXPECT_TRUE(t.files.exists(kNewsFile));
}

// A reply of 40 messages each claiming line 1000 used to hold 40 000 lines and write
// megabytes; what is held, written and read back again stays within the news bounds.
TEST_F(News, AHostileReplyIsHeldWithinTheBoundsAndSoIsTheFileItWrites) {
    struct Case {
        const char* what;
        std::vector<NewsRow> rows;
        int messages;
        int lines;
    };
    std::vector<NewsRow> claimThousand, manyMessages, fullLines;
    for (int k = 0; k < 40; ++k) claimThousand.push_back({.number = k + 1, .line = 1000});
    for (int k = 0; k < 80; ++k) manyMessages.push_back({.number = k + 1, .line = 1});
    for (int k = 0; k < 12; ++k) fullLines.push_back({.number = k + 1, .line = 40});
    const std::vector<Case> cases = {
        {"line 1000 claimed", claimThousand, 0, 0},
        {"80 messages", manyMessages, kNewsMaxMessages, kNewsMaxMessages},
        {"12 messages of 40 lines", fullLines, 10, kNewsMaxLines},
    };
    for (const Case& c : cases) {
        TestApp fresh;
        net::readNews(fresh.app, newsBody(5, c.rows));
        const MessagesState& held = fresh.app.messages;
        int lines = 0;
        for (const MessageRecord& r : held.messages) lines += r.MessageTextLineCount;
        EXPECT_EQ(held.MessagesCount, c.messages) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
        const std::size_t bytes = fresh.files.read(kNewsFile).value_or("").size();
        EXPECT_LT(bytes, 100'000u) << c.what;

        TestApp next;
        next.files.write(kNewsFile, fresh.files.read(kNewsFile).value_or(""));
        storage::loadNews(next.app);
        EXPECT_EQ(next.app.messages.MessagesCount, c.messages) << c.what;
    }
}

TEST_F(News, ADamagedFileIsReadWithinTheBounds) {
    std::string text = "[M0]\nSavedMessagesVersion=3\nSavedMessagesCount=999999\n";
    for (int i = 0; i < 60; ++i) {
        text += "[M" + std::to_string(i) + "]\nglobal.MessageTextLineCount=999999\n";
    }
    t.files.write(kNewsFile, text);
    storage::loadNews(t.app);
    EXPECT_EQ(m.MessagesCount, kNewsMaxMessages);
    int lines = 0;
    for (const MessageRecord& r : m.messages) {
        EXPECT_LE(r.MessageTextLineCount, kNewsMaxLinesPerMessage);
        lines += static_cast<int>(r.lines.size());
    }
    EXPECT_EQ(lines, kNewsMaxLines);
}

}  // namespace
}  // namespace zubrel::test
