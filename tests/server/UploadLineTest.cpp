#include <gtest/gtest.h>

#include "GameLines.h"
#include "rules/TableCheck.h"
#include "rules/UploadLine.h"

namespace zubrel::server {
namespace {

using testing::ColumnPlay;
using testing::finishedGame;
using testing::uploadLine;

TEST(UploadLine, ReadsEveryFieldOfTheGamesLayout) {
    ColumnPlay play;
    play.count[0] = 1;  // Ones 1
    play.maximum = 9;
    play.minimum = 14;  // Second sum 1 * (9 - 14) = -5, sent as "0-5"
    GameRecord game = finishedGame(4, 345, 12, play);
    std::string line = uploadLine(game);
    ASSERT_EQ(line.size(), 225u);
    EXPECT_EQ(line.substr(5, 10), "0000000012");
    EXPECT_EQ(line.substr(68 + 18, 4), "00-5");
    EXPECT_EQ(line.substr(25, 19), "2024-03-05_09:07:03");

    auto parsed = parseUploadLine(line);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->gameType, 4);
    EXPECT_EQ(parsed->localId, 12);
    EXPECT_EQ(parsed->playerId, 345);
    EXPECT_EQ(parsed->played, (DateTime{2024, 3, 5, 9, 7, 3}));
    EXPECT_EQ(parsed->sent, (DateTime{2024, 3, 6, 10, 0, 0}));
    EXPECT_EQ(parsed->result, game.result);
    EXPECT_EQ(parsed->cells, game.cells);
    EXPECT_TRUE(isPossibleGame(*parsed));
}

TEST(UploadLine, TypeOneGameHasEmptyColumnsAsNFields) {
    std::string line = uploadLine(finishedGame(1, 7, 1));
    EXPECT_EQ(line.substr(68, 39), "NN_N_N_N_N_N__N_N_N___N_N_N_N_N_N__N___");
    auto parsed = parseUploadLine(line);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(isPossibleGame(*parsed));
    EXPECT_EQ(parsed->cells[0], kEmptyCell);
}

TEST(UploadLine, RefusesAnyDeviationFromTheLayout) {
    const std::string good = uploadLine(finishedGame(4, 345, 12));
    auto with = [&](std::size_t at, std::string_view text) {
        std::string s = good;
        s.replace(at, text.size(), text);
        return s;
    };
    struct Case {
        const char* what;
        std::string line;
    } cases[] = {
        {"short", good.substr(0, 224)},
        {"long", good + "L"},
        {"format", with(0, "0003")},
        {"game type", with(4, "2")},
        {"local id letter", with(10, "x")},
        {"player blank", with(20, " ")},
        {"no such day", with(25, "2023-02-29")},
        {"month 13", with(30, "13")},
        {"date separator", with(35, "-")},
        {"sent hour 24", with(55, "24")},
        {"result letter", with(63, "0x00")},
        {"constant", with(67, "2")},
        {"cell half empty", with(69, "N0")},
        {"cell sign only", with(69, "0-")},
        {"end mark", with(224, "X")},
    };
    ASSERT_TRUE(parseUploadLine(good));
    for (const auto& c : cases) EXPECT_FALSE(parseUploadLine(c.line)) << c.what;
}

TEST(TableCheck, RefusesTablesNoGameCouldProduce) {
    // Entries are changed with every sum recomputed, so only the entry rule can catch them;
    // sums are changed alone.
    struct Case {
        const char* what;
        int type;
        int cell;  // column * 17 + row to change
        int value;
        bool resum;
        int resultChange = 0;
    } cases[] = {
        {"Twos of 3", 4, 1, 3, true},
        {"Sixes above five dice", 4, 5, 36, true},
        {"Maximum below 5", 4, 17 + 7, 4, true},
        {"Maximum above 30", 4, 7, 31, true},
        {"Tris of 21", 4, 10, 21, true},
        {"Straight of 30", 4, 11, 30, true},
        {"Full of 40", 4, 12, 40, true},
        {"Poker of 45", 4, 13, 45, true},
        {"Zubrel of 56", 4, 14, 56, true},
        {"First sum without bonus", 4, 6, 63, false},
        {"Second sum off", 4, 17 + 9, 50, false},
        {"Third sum off", 4, 34 + 15, 100, false},
        {"Total off", 4, 51 + 16, 300, false},
        {"result differs", 4, 0, 3, false, 1},
        {"unfinished column", 4, 51 + 13, kEmptyCell, false},
        {"type 1 with a Down entry", 1, 0, 3, false},
        {"type 1 with Optional open", 1, 17 + 4, kEmptyCell, false},
    };
    for (const auto& c : cases) {
        GameRecord game = finishedGame(c.type, 1, 1);
        ASSERT_TRUE(isPossibleGame(game)) << c.what;
        game.cells[c.cell] = c.value;
        if (c.resum) testing::resum(game);
        game.result += c.resultChange;
        EXPECT_FALSE(isPossibleGame(game)) << c.what;
    }
}

TEST(TableCheck, AcceptsTheExtremesOfEveryRow) {
    ColumnPlay best{{5, 5, 5, 5, 5, 5}, 30, 5, 28, 40, 58, 64, 80};
    GameRecord top = finishedGame(4, 1, 1, best);
    EXPECT_EQ(top.result, 4 * 530);
    EXPECT_TRUE(isPossibleGame(top));

    ColumnPlay worst{{5, 0, 0, 0, 0, 0}, 5, 30, 0, 0, 0, 0, 0};
    GameRecord low = finishedGame(1, 1, 1, worst);
    EXPECT_EQ(low.result, 5 - 125);
    EXPECT_TRUE(isPossibleGame(low));
    EXPECT_TRUE(parseUploadLine(testing::uploadLine(low)));
}

}  // namespace
}  // namespace zubrel::server
