// The upload line, position by position.
#include <gtest/gtest.h>

#include "net/UploadLine.h"

namespace zubrel {
namespace {

constexpr int kEmpty = -201;

ResultRecord example() {
    ResultRecord r;
    r.SavedID = 12;
    r.SavedGameType = 4;
    r.SavedPlayerZPN = "345";
    r.SavedResult = 987;
    r.SavedYear = 2024;
    r.SavedMonth = 3;
    r.SavedDay = 5;
    r.SavedHour = 9;
    r.SavedMinute = 7;
    r.SavedSecond = 3;
    r.SavedMainTable.fill(kEmpty);
    return r;
}

// 1-based positions, as the line's layout counts them.
std::string at(const std::string& line, int pos, int width) {
    return line.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(width));
}

TEST(UploadLine, HeaderFieldsOfTheExampleGame) {
    const std::string line = net::uploadLine(example(), DateTime{2026, 11, 30, 23, 4, 59});
    ASSERT_EQ(line.size(), 225u);
    EXPECT_EQ(at(line, 1, 4), "0002");
    EXPECT_EQ(at(line, 5, 1), "4");
    EXPECT_EQ(at(line, 6, 10), "0000000012");
    EXPECT_EQ(at(line, 16, 10), "0000000345");
    EXPECT_EQ(at(line, 26, 19), "2024-03-05_09:07:03");
    EXPECT_EQ(at(line, 45, 19), "2026-11-30_23:04:59");
    EXPECT_EQ(at(line, 64, 4), "0987");
    EXPECT_EQ(at(line, 68, 1), "1");
    EXPECT_EQ(at(line, 225, 1), "L");
}

TEST(UploadLine, CellsByWidthWithEmptyMarksAndSignAfterFilling) {
    ResultRecord r = example();
    auto cell = [&r](int column, int row) -> int& {
        return r.SavedMainTable[static_cast<std::size_t>(column * 17 + row)];
    };
    cell(1, 0) = 3;      // width 1
    cell(1, 1) = 7;      // width 2
    cell(1, 6) = 63;     // width 3
    cell(1, 9) = -45;    // the Second sum below zero, width 4
    cell(1, 15) = -5;    // width 3
    cell(1, 16) = 1234;  // width 4
    cell(2, 16) = -301;  // locked counts as empty
    cell(3, 9) = -199;   // the lowest score is a value
    const std::string line = net::uploadLine(r, DateTime{2024, 3, 5, 10, 0, 0});
    ASSERT_EQ(line.size(), 225u);
    const int col1 = 69 + 39;
    EXPECT_EQ(at(line, col1, 1), "3");
    EXPECT_EQ(at(line, col1 + 1, 2), "07");
    EXPECT_EQ(at(line, col1 + 11, 3), "063");
    EXPECT_EQ(at(line, col1 + 18, 4), "0-45");
    EXPECT_EQ(at(line, col1 + 32, 3), "0-5");
    EXPECT_EQ(at(line, col1 + 35, 4), "1234");
    EXPECT_EQ(at(line, 69 + 2 * 39 + 35, 4), "N___");
    EXPECT_EQ(at(line, 69 + 3 * 39 + 18, 4), "-199");
}

TEST(UploadLine, TypeOneGameSendsOnlyEmptyMarksOutsideTheOptionalColumn) {
    ResultRecord r = example();
    r.SavedGameType = 1;
    for (int row = 0; row < 17; ++row) r.SavedMainTable[static_cast<std::size_t>(17 + row)] = 2;
    const std::string line = net::uploadLine(r, DateTime{2024, 3, 5, 10, 0, 0});
    ASSERT_EQ(line.size(), 225u);
    const std::string emptyColumn =
        "N"
        "N_N_N_N_N_"
        "N__"
        "N_N_"
        "N___"
        "N_N_N_N_N_"
        "N__"
        "N___";
    ASSERT_EQ(emptyColumn.size(), 39u);
    EXPECT_EQ(at(line, 5, 1), "1");
    EXPECT_EQ(at(line, 69, 39), emptyColumn);
    EXPECT_EQ(at(line, 69 + 39, 39),
              "2"
              "0202020202"
              "002"
              "0202"
              "0002"
              "0202020202"
              "002"
              "0002");
    EXPECT_EQ(at(line, 69 + 78, 39), emptyColumn);
    EXPECT_EQ(at(line, 69 + 117, 39), emptyColumn);
}

TEST(UploadLine, RequestCarriesTheLineThenTheEncodedProof) {
    const DateTime sent{2024, 3, 5, 10, 0, 0};
    const std::string url = net::uploadUrl("https://z.test/", example(), sent, "a b&c");
    EXPECT_EQ(url, "https://z.test/GameInsertLineV02.php?L00=" + net::uploadLine(example(), sent) +
                       "&pass=a%20b%26c");
    EXPECT_EQ(url.find(' '), std::string::npos);
}

}  // namespace
}  // namespace zubrel
