// News over real HTTP: the operator's commands and the game's "MessagesRead.php".
#include <sstream>

#include "TestServer.h"
#include "admin/NewsAdmin.h"

namespace zubrel::server::testing {
namespace {

class NewsHttp : public HttpTest {
  protected:
    // Runs the admin command on the test's database; returns the exit code.
    int admin(std::vector<std::string> words) {
        words.insert(words.begin(), {"--db", options().database});
        out.str("");
        err.str("");
        return runAdmin(words, out, err);
    }
    std::string news() const { return post("/MessagesRead.php?"); }
    std::ostringstream out, err;
};

std::string row(int status, int id, const std::string& date, const std::string& titles, int line,
                int posY, const std::string& texts) {
    char head[64];
    std::snprintf(head, sizeof head, "%010d %010d 0000000000 %s ", status, id, date.c_str());
    char mid[32];
    std::snprintf(mid, sizeof mid, " %010d %010d ", line, posY);
    return head + titles + mid + texts + "<br>";
}

std::string padded(const std::string& s, std::size_t chars, std::size_t width) {
    return s + std::string(width - chars, '%');
}

// The version is what lights every player's news marker: a preview shows nothing new to
// them, so only publishing raises it.
TEST_F(NewsHttp, AnAddedMessageIsListedForPreviewAndOnlyPublishingRaisesTheVersion) {
    EXPECT_EQ(news(), "0000000000<br>0000000000<br>");
    ASSERT_EQ(admin({"news", "add", "2026-04-02", "Spring", "Pomlad", "0", "Cup starts", "Pokal",
                     "60", "Good luck", "Srečno"}),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "1\n");
    const std::string titles = padded("Spring", 6, 40) + " " + padded("Pomlad", 6, 40);
    const std::string first = row(1, 1, "2026 04 02", titles, 1, 0,
                                  padded("Cup starts", 10, 250) + " " + padded("Pokal", 5, 250));
    const std::string second = row(1, 1, "2026 04 02", titles, 2, 60,
                                   padded("Good luck", 9, 250) + " " + padded("Srečno", 6, 250));
    EXPECT_EQ(news(), "0000000000<br>0000000002<br>" + first + second);

    ASSERT_EQ(admin({"news", "publish", "1"}), 0) << err.str();
    const std::string reply = news();
    EXPECT_EQ(reply.substr(0, 28), "0000000001<br>0000000002<br>");
    EXPECT_EQ(reply.substr(28, 10), "0000000002") << "published";

    // Publishing again, or a further preview, is nothing new for the players.
    ASSERT_EQ(admin({"news", "publish", "1"}), 0) << err.str();
    ASSERT_EQ(admin({"news", "add", "2026-04-03", "Next", "Naprej", "0", "a", "b"}), 0);
    EXPECT_EQ(news().substr(0, 10), "0000000001");
    ASSERT_EQ(admin({"news", "publish", "2"}), 0) << err.str();
    EXPECT_EQ(news().substr(0, 10), "0000000002");

    ASSERT_EQ(admin({"news", "list"}), 0);
    EXPECT_NE(out.str().find("1\tpublished\t2026-04-02\tSpring\t2 lines"), std::string::npos)
        << out.str();
}

TEST_F(NewsHttp, MessagesFollowInTheOrderTheyWereAddedAndSurviveARestart) {
    ASSERT_EQ(admin({"news", "add", "2026-01-05", "Old", "Staro", "0", "a", "b"}), 0);
    ASSERT_EQ(admin({"news", "add", "2026-02-05", "New", "Novo", "0", "c", "d"}), 0);
    restart();
    const std::string reply = news();
    const std::size_t oldAt = reply.find("Old%"), newAt = reply.find("New%");
    ASSERT_NE(oldAt, std::string::npos);
    ASSERT_NE(newAt, std::string::npos);
    EXPECT_LT(oldAt, newAt);
    EXPECT_EQ(reply.substr(14, 10), "0000000002");
}

TEST_F(NewsHttp, TheOperatorsMistakesAreRefusedAndChangeNothing) {
    const std::string long41(41, 'x');
    const std::string long251(251, 'y');
    struct Case {
        std::vector<std::string> words;
        int code;
    };
    const Case cases[] = {
        {{"news", "add", "2026-02-30", "T", "T", "0", "a", "b"}, 2},
        {{"news", "add", "2026-4-2", "T", "T", "0", "a", "b"}, 2},
        {{"news", "add", "2026-04-02", long41, "T", "0", "a", "b"}, 2},
        {{"news", "add", "2026-04-02", "T", "T", "0", long251, "b"}, 2},
        {{"news", "add", "2026-04-02", "T", "T", "0", "a<br>b", "b"}, 2},
        {{"news", "add", "2026-04-02", "T", "T", "-5", "a", "b"}, 2},
        {{"news", "add", "2026-04-02", "T", "T", "780", "a", "b"}, 2},  // below the text area
        {{"news", "add", "2026-04-02", "T", "T", "0", "a"}, 2},
        {{"news", "add", "2026-04-02", "T", "T"}, 2},
        {{"news", "publish", "7"}, 1},
        {{"news", "publish", "x"}, 2},
        {{"news", "drop", "1"}, 2},
        {{"rank"}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(admin(c.words), c.code)
            << c.words[1] << " " << (c.words.size() > 2 ? c.words[2] : "");
        EXPECT_FALSE(err.str().empty());
    }
    EXPECT_EQ(news(), "0000000000<br>0000000000<br>");
}

// "%" is the reply's fill character, which the game removes: refused with a clear word.
TEST_F(NewsHttp, APercentSignIsRefusedWithTheReason) {
    const std::vector<std::vector<std::string>> cases = {
        {"news", "add", "2026-04-02", "Sale 50% off", "Popust", "0", "a", "b"},
        {"news", "add", "2026-04-02", "Sale", "Popust", "0", "All 50% off", "Vse"},
        {"news", "add", "2026-04-02", "Sale", "Popust", "0", "All", "Vse 50 %"},
    };
    for (const auto& words : cases) {
        EXPECT_EQ(admin(words), 2);
        EXPECT_NE(err.str().find("\"%\" cannot reach the game"), std::string::npos) << err.str();
    }
    EXPECT_EQ(admin({"news", "add", "2026-04-02", "Sale", "Popust", "0", "All 50 percent off",
                     "Vse 50 odstotkov ceneje"}),
              0);
}

// The messages screen draws lines in a text area of 616 by 800 px, 26 px a row, wrapping at
// blanks: a line that would run past its bottom even wrapped is refused.
TEST_F(NewsHttp, ALineThatTheScreenCannotShowEvenWrappedIsRefused) {
    const std::string line250(250, 'i');  // 6 px each: three rows
    const std::string wide250(250, 'W');  // 22 px each: 9 rows of 616 px
    struct Case {
        std::string posY;
        std::string text;
        int code;
    } cases[] = {
        {"0", "Short", 0},
        {"774", "One row at the very bottom", 0},
        {"775", "One row a pixel too low", 2},
        {"0", line250, 0},
        {"566", wide250, 0},  // 9 rows: 234 px
        {"567", wide250, 2},
        {"0", std::string(30, 'x') + std::string(31, '#'), 2},  // 32 rows
        {"0", std::string(29, 'x') + std::string(29, '#'), 0},  // 30 rows: 780 px
    };
    for (const Case& c : cases) {
        EXPECT_EQ(admin({"news", "add", "2026-04-02", "T", "T", c.posY, c.text, "b"}), c.code)
            << c.posY << " " << c.text.substr(0, 30) << ": " << err.str();
        if (c.code == 2) {
            EXPECT_NE(err.str().find("does not fit the messages screen"), std::string::npos);
            // The Slovenian text is measured too.
            EXPECT_EQ(admin({"news", "add", "2026-04-02", "T", "T", c.posY, "a", c.text}), 2);
        }
    }
}

}  // namespace
}  // namespace zubrel::server::testing
