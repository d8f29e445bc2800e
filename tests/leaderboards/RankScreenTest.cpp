// The rank screen: its request and reply, the rows, scrolling and the details panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "leaderboards/RankLoad.h"
#include "support/TestApp.h"

namespace zubrel::test {
namespace {

struct RankRow {
    int zpn = 42;
    std::string name = "Ana";
    std::array<int, 12> places{};
    int sum = 0, lmPlace = 0, lmResult = 0;
    int rsy = 2025, rsm = 4, rfy = 2026, rfm = 3;
    int level = 0;
};

// One line at the service's fixed positions.
std::string line(const RankRow& r, int n) {
    auto num = [](int v, int width) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%0*d", width, v);
        return std::string(buf);
    };
    // the name field counts characters, not bytes
    std::size_t chars = 0;
    for (unsigned char c : r.name) chars += (c & 0xC0) != 0x80 ? 1 : 0;
    std::string s = num(n, 3) + num(r.zpn, 8) + " " + r.name + std::string(30 - chars, '%');
    for (int p : r.places) s += " " + num(p, 8);
    for (int v : {r.sum, r.lmPlace, r.lmResult, r.rsy, r.rsm, r.rfy, r.rfm}) s += " " + num(v, 8);
    return s + " " + num(r.level, 4) + "<br>";
}

std::string body(const std::vector<RankRow>& rows) {
    char head[8];
    std::snprintf(head, sizeof head, "%04zu", rows.size());
    std::string s = std::string(head) + "<br>";
    for (std::size_t i = 0; i < rows.size(); ++i) s += line(rows[i], static_cast<int>(i) + 1);
    return s;
}

std::vector<RankRow> rows(int n) {
    std::vector<RankRow> out;
    for (int i = 0; i < n; ++i) {
        RankRow r;
        r.zpn = 100 + i;
        r.name = "P" + std::to_string(i);
        r.sum = 1000 - i;
        out.push_back(r);
    }
    return out;
}

struct RankScreen : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.start();
        t.app.net.ServerDBName = "https://z.test/";
        t.app.player.PlayerZPN = 42;
        t.network.set(true);
    }
    void enter(int gameType = 4) {
        t.app.results.GameTypeForResult = gameType;
        t.app.engine.gotoRoom("room_Rank");
        t.frames(2);
    }
    void answer(const std::string& reply, int status = 0) {
        t.http.reply(t.http.requests().back().id, status, reply);
        t.frames(1);
    }
    Control* band(int i) {
        for (Control* c : t.app.engine.find("RankTableResultOne")) {
            if (c->index == i) return c;
        }
        return nullptr;
    }
};

TEST_F(RankScreen, EnteringAsksForTheResultsTypeAndReadsEveryField) {
    enter(1);
    ASSERT_EQ(t.http.requests().size(), 1u);
    EXPECT_EQ(t.http.requests()[0].url, "https://z.test/RankReadV03.php?GameType=1");
    EXPECT_EQ(t.http.requests()[0].method, "POST");
    RankRow a;
    a.name = "Živa";
    a.places = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    a.sum = 812;
    a.lmPlace = 7;
    a.lmResult = 263;
    a.level = 23;
    RankRow b = a;
    b.zpn = 9;
    b.name = "Bo";
    b.rsy = 2025;
    b.rsm = 7;
    b.rfy = 2018;
    b.rfm = 8;
    answer(body({a, b}));
    const BoardsState& s = t.app.boards;
    EXPECT_EQ(s.DBRankNumberRusults1, 2);
    EXPECT_EQ(s.DBRankNumberRusults4, 2);
    const RankRecord& r = s.DBRank1[0];
    EXPECT_EQ(r.DBRankPlayerZPN, 42);
    EXPECT_EQ(r.DBRankName, "Živa");
    EXPECT_EQ(r.DBRankP, a.places);
    EXPECT_EQ(r.DBRankPSUM, 812);
    EXPECT_EQ(r.DBRankNMPlace, 7);
    EXPECT_EQ(r.DBRankNMMResult, 263);
    EXPECT_EQ(r.DBRankPlayerLevel, 23);
    EXPECT_EQ(s.DBRank1[1].DBRankName, "Bo");
    // the window of the last line holds
    EXPECT_EQ((std::array{s.DBRankRSY, s.DBRankRSM, s.DBRankRFY, s.DBRankRFM}),
              (std::array{2025, 7, 2018, 8}));
    EXPECT_EQ(s.DBRank4[0].DBRankName, "");  // the other type is untouched
    EXPECT_EQ(t.app.engine.find("RankTableName").size(), 2u);
    // the current player's name is orange
    t.frames(1);
    auto names = t.canvas.texts("Živa");
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back().style.color.r, 255);
    EXPECT_EQ(names.back().style.color.g, 160);
}

TEST_F(RankScreen, OnlyTheCompleteReplyToTheLatestRequestIsTaken) {
    enter(4);
    const int typeFour = t.http.requests().back().id;
    t.tap("ToolbarRankGameType1");
    ASSERT_EQ(t.http.requests().size(), 2u);
    EXPECT_EQ(t.app.boards.GameTypeForRank, 1);
    t.http.reply(typeFour, 0, body(rows(3)));  // late answer to the type-4 request
    t.frames(1);
    EXPECT_EQ(t.app.boards.DBRankNumberRusults4, 0);
    EXPECT_EQ(t.app.boards.DBRank4[0].DBRankName, "");
    answer(body(rows(2)), 1);  // still running
    EXPECT_EQ(t.app.boards.DBRankNumberRusults1, 0);
    t.http.reply(t.http.requests().back().id, 0, body(rows(2)));
    t.frames(1);
    EXPECT_EQ(t.app.boards.DBRankNumberRusults1, 2);
    // the same reply again changes nothing: it was taken once
    t.tap("ToolbarRankGameType1");
    EXPECT_EQ(t.app.boards.DBRankNumberRusults1, 0);
    EXPECT_TRUE(t.app.engine.find("RankTableName").empty());
}

TEST_F(RankScreen, WithoutNetworkNothingIsSentAndTheListStaysEmpty) {
    t.network.set(false);
    enter(4);
    EXPECT_TRUE(t.http.requests().empty());
    EXPECT_EQ(t.app.boards.DBRankNumberRusults4, 0);
    EXPECT_FALSE(t.canvas.texts("Rank").empty());  // title and legend still shown
    EXPECT_FALSE(t.canvas.texts("200").empty());
}

TEST_F(RankScreen, ACutShortOrUnreadableRowEndsTheList) {
    enter(4);
    std::string good = body(rows(3));
    std::string bad = good;
    bad.replace(bad.find("P1") - 9, 8, "00000x00");  // the second row's player number
    struct Case {
        const char* what;
        std::string reply;
        int rows;
    } cases[] = {
        {"whole", good, 3},
        {"cut short", good.substr(0, good.size() - 10), 2},
        {"a letter in a number", bad, 1},
        {"more announced than sent", "0009" + good.substr(4), 3},
        {"no rows", "0000<br>", 0},
    };
    for (const auto& c : cases) {
        t.tap("ToolbarRankGameType4");
        answer(c.reply);
        EXPECT_EQ(t.app.boards.DBRankNumberRusults4, c.rows) << c.what;
        EXPECT_EQ(t.app.engine.find("RankTableResultOne").size(), static_cast<std::size_t>(c.rows))
            << c.what;
    }
}

TEST_F(RankScreen, ALongListScrollsBetweenItsEnds) {
    struct Case {
        int n;
        float drag;
        float firstTop;
    } cases[] = {
        {16, -200, 294},              // fits: nothing moves
        {17, -30, 264},               // inside the ends
        {17, -500, 294 - 61},         // stops with the last row in the last slot
        {17, 100, 294},               // stops at the top
        {100, -1e5f, 294 - 61 * 84},  // a full list, to its end
    };
    for (const auto& c : cases) {
        enter(4);
        answer(body(rows(c.n)));
        t.input({InputEvent::press(300, 700)});
        t.input({InputEvent::move(300, 700 + c.drag)});
        t.input({InputEvent::release(300, 700 + c.drag)});
        ASSERT_NE(band(0), nullptr);
        EXPECT_FLOAT_EQ(band(0)->y, c.firstTop) << c.n << " rows, drag " << c.drag;
        t.app.engine.gotoRoom("room_Game");
        t.frames(1);
    }
}

TEST_F(RankScreen, PlacesShowMedalsThenNumbersInOneFontAndSize) {
    enter(4);
    answer(body(rows(100)));
    t.frames(1);
    EXPECT_TRUE(t.canvas.texts("1").empty() || t.canvas.texts("1").front().y != 323);
    auto four = t.canvas.texts("4");
    ASSERT_FALSE(four.empty());
    EXPECT_EQ(four.front().style.font, Font::Place);
    auto hundred = t.canvas.texts("100");
    ASSERT_FALSE(hundred.empty());
    EXPECT_EQ(hundred.front().style.font, Font::Place);
    EXPECT_EQ(hundred.front().style.maxSize, four.front().style.maxSize);
}

TEST_F(RankScreen, LastMonthsColumnsHaveHeadsAboveThemInEitherLanguage) {
    const struct {
        const char* lang;
        const char *caption, *place, *score;
    } cases[] = {{"EN", "Last month", "Place", "Score"},
                 {"SL", "Prejšnji mesec", "Mesto", "Točke"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        t.app.settings.SettingsLanguage = c.lang;
        enter(4);
        answer(body(rows(3)));
        // each head centred over its column, between the legend and the first row
        const struct {
            const char* text;
            float x;
        } heads[] = {{c.caption, 604}, {c.place, 566}, {c.score, 642}};
        float size = -1;
        for (const auto& h : heads) {
            const auto drawn = t.canvas.texts(h.text);
            const auto above = std::find_if(drawn.begin(), drawn.end(), [](const auto& d) {
                return d.y > 240 && d.y < 294 && d.style.align == HAlign::Center;
            });
            ASSERT_NE(above, drawn.end()) << h.text;
            EXPECT_NEAR(above->x, h.x, 1) << h.text;
            if (size < 0) size = above->style.maxSize;
            EXPECT_EQ(above->style.maxSize, size) << h.text << ": the heads share one size";
        }
    }
}

TEST_F(RankScreen, DetailsOpenBelowOrAboveTheRowAndMarkMonthsNotCounted) {
    enter(4);
    auto list = rows(16);
    for (auto& r : list) {
        r.rsy = 2018;
        r.rsm = 1;
        r.rfy = 2018;
        r.rfm = 8;  // border column 7
        r.places = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0};
    }
    answer(body(list));
    struct Case {
        int row;
        float backTop;
        int backFrame;
    } cases[] = {
        {0, 294 + 61 - 6, 0},          // high on the screen: below the row
        {12, 294 + 61 * 12 - 266, 1},  // low: above it, ending where the row begins
    };
    const char* panelParts[] = {"RankDetailsHYear1", "RankDetailsHMonth01", "RankDetailsHMonth12",
                                "TableRanHPlace01", "TableRanHPlace12"};
    for (const auto& c : cases) {
        t.tap("RankTableDetails", c.row);
        EXPECT_EQ(t.app.boards.RankDetailsShow, c.row);
        Control* back = t.app.engine.findFirst("RankDetailsBack");
        EXPECT_FLOAT_EQ(back->x, 0);
        EXPECT_FLOAT_EQ(back->y, c.backTop) << c.row;
        EXPECT_EQ(static_cast<int>(back->frame), c.backFrame) << c.row;
        // nothing of the panel lies over the row it opened for
        const Control* row = band(c.row);
        ASSERT_NE(row, nullptr);
        for (const char* part : panelParts) {
            const Control* p = t.app.engine.findFirst(part);
            const bool over = p->y < row->y + row->height && p->y + p->height > row->y;
            EXPECT_FALSE(over) << part << " covers row " << c.row;
        }
        if (c.backFrame == 1) {
            EXPECT_LE(back->y + back->height, row->y);
        }
    }
    t.frames(1);
    EXPECT_EQ(static_cast<int>(t.app.engine.findFirst("RankDetailsHMonth06")->frame), 0);
    EXPECT_EQ(static_cast<int>(t.app.engine.findFirst("RankDetailsHMonth07")->frame), 1);
    EXPECT_EQ(static_cast<int>(t.app.engine.findFirst("TableRanHPlace06")->frame), 3);
    EXPECT_EQ(static_cast<int>(t.app.engine.findFirst("TableRanHPlace07")->frame), 4);
    EXPECT_EQ(static_cast<int>(t.app.engine.findFirst("TableRanHPlace02")->frame), 1);
    EXPECT_FALSE(t.canvas.texts("7").empty());  // a place above 3 is still written
    // RSM 1: the first year covers all twelve columns, the second is hidden
    EXPECT_LT(t.app.engine.findFirst("RankDetailsHYear2")->x, -1000);
    EXPECT_FLOAT_EQ(t.app.engine.findFirst("RankDetailsHYear1")->width, 12 * 55);
    // a tap on the background closes it
    t.tap("RankDetailsBack");
    EXPECT_EQ(t.app.boards.RankDetailsShow, -1);
    EXPECT_LT(t.app.engine.findFirst("RankDetailsBack")->x, -1000);
}

TEST_F(RankScreen, CancelReturnsToTheResults) {
    enter(4);
    answer(body(rows(2)));
    t.tap("RankTableDetails", 0);
    t.app.shell.Waiting = 1;
    t.tap("ToolbarRankCancel");
    t.frames(1);
    EXPECT_EQ(t.app.shell.RoomName, "room_Results");
    EXPECT_EQ(t.app.boards.RankDetailsShow, -1);
    EXPECT_EQ(t.app.shell.Waiting, 0);
}

}  // namespace
}  // namespace zubrel::test
