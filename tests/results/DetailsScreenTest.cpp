// The result details screen: the table of the record shown, its arrangement by game type,
// the stepping through the list and the way back.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/GameText.h"
#include "results/DetailsLayout.h"
#include "results/ResultDetailsCell.h"
#include "results/ResultTable.h"
#include "results/ResultsFixture.h"

namespace zubrel::test {
namespace {

struct DetailsScreen : ::testing::Test {
    TestApp t;
    void SetUp() override {
        t.start();
        t.app.player.PlayerZPN = 42;
        t.app.results.roomResults = "room_Results";
    }
    void open(int gameType, int count, int index) {
        fillLocal(t.app, gameType, count);
        t.app.results.ResultOnline = 0;
        t.app.results.GameTypeForResult = gameType;
        results::showDetails(t.app, index);
        t.frames(1);
        ASSERT_EQ(t.app.engine.room(), "room_ResultsDetails");
    }
    Control* get(const std::string& name) { return t.app.engine.findFirst(name); }
};

TEST(DetailsCell, TextOfEveryKindOfValue) {
    const struct {
        int value, row;
        const char* text;
    } cases[] = {
        {-301, 0, ""}, {-202, 3, ""},     {-201, 16, ""},    {-250, 2, ""},    {0, 0, "X"},
        {0, 14, "X"},  {0, 6, "0"},       {0, 9, "0"},       {0, 15, "0"},     {0, 16, "0"},
        {45, 4, "45"}, {-125, 9, "-125"}, {-200, 9, "-200"}, {530, 16, "530"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resultDetailsCellText(c.value, c.row), c.text) << c.value << " row " << c.row;
    }
    EXPECT_EQ(resultDetailsCellName(3, 7), "Button_RD_3_07");
}

TEST_F(DetailsScreen, ShowsTheRecordAndItsWholeTable) {
    fillLocal(t.app, 4, 4);
    ResultRecord& r = t.app.results.Saved4[2];
    r.SavedName = "Mojca";
    r.SavedResult = 1234;
    r.SavedDay = 5;
    r.SavedMonth = 3;
    r.SavedYear = 2026;
    r.SavedMainTable.fill(-301);
    r.SavedMainTable[1 * 17 + 3] = 0;  // crossed out
    r.SavedMainTable[1 * 17 + 6] = 0;  // a sum of 0
    r.SavedMainTable[2 * 17 + 16] = 517;
    t.app.results.ResultOnline = 0;
    t.app.results.GameTypeForResult = 4;
    results::showDetails(t.app, 2);
    t.frames(2);
    EXPECT_EQ(t.canvas.texts("Score").size(), 1u);
    // the third place is the bronze medal, which carries its number: drawn once, not twice
    const auto place = t.canvas.sprites("spr_ResultPlace");
    ASSERT_EQ(place.size(), 1u);
    EXPECT_EQ(place[0].frame, 2);
    EXPECT_TRUE(t.canvas.texts("3").empty());
    EXPECT_EQ(t.canvas.texts("Mojca")[0].style.color, (Color{255, 255, 255}));
    EXPECT_EQ(t.canvas.texts("5/3/2026")[0].style.color, (Color{192, 192, 192}));
    EXPECT_EQ(t.canvas.texts("1234").size(), 1u);
    EXPECT_EQ(t.canvas.texts("X").size(), 1u);
    ASSERT_EQ(t.canvas.texts("0").size(), 1u);
    EXPECT_EQ(t.canvas.texts("0")[0].x, 334 + 40);
    EXPECT_EQ(t.canvas.texts("517").size(), 1u);
    // 68 cells, the 16 of the sum rows on their own frame
    const auto cells = t.canvas.sprites("spr_ButtonRD");
    ASSERT_EQ(cells.size(), 68u);
    int sums = 0;
    for (const auto& c : cells) sums += c.frame == 1 ? 1 : 0;
    EXPECT_EQ(sums, 16);

    t.app.settings.SettingsLanguage = "SL";
    t.frames(1);
    EXPECT_EQ(t.canvas.texts("Rezultat").size(), 1u);

    // from the fourth place on the number is written on the plain disc
    results::showDetails(t.app, 3);
    t.frames(2);
    const auto fours = t.canvas.texts("4");
    const auto number = std::find_if(fours.begin(), fours.end(),
                                     [](const auto& c) { return c.style.font == Font::Place; });
    ASSERT_NE(number, fours.end());
    EXPECT_EQ(number->style.color, (Color{0, 0, 0}));
    EXPECT_EQ(t.canvas.sprites("spr_ResultPlace")[0].frame, 3);
}

TEST_F(DetailsScreen, TheTableIsArrangedForTheGameType) {
    const struct {
        int type;
        float column1, icons, head2;
        bool others;
    } cases[] = {{1, 388, 270, 368, false}, {4, 334, 108, 316, true}};
    for (const auto& c : cases) {
        open(c.type, 3, 0);
        EXPECT_EQ(get("Button_RD_1_00")->x, c.column1) << c.type;
        EXPECT_EQ(get("Button_RD_1_16")->x, c.column1) << c.type;
        EXPECT_TRUE(get("Button_RD_1_09")->visible);
        EXPECT_EQ(get("TableIconRDV01")->x, c.icons) << c.type;
        EXPECT_EQ(get("TableIconRDV17")->x, c.icons) << c.type;
        EXPECT_EQ(get("TableIconRDH02")->x, c.head2) << c.type;
        for (const char* name : {"TableIconRDH01", "TableIconRDH03", "TableIconRDH04",
                                 "Button_RD_0_00", "Button_RD_2_05", "Button_RD_3_16"}) {
            EXPECT_EQ(get(name)->visible, c.others) << c.type << " " << name;
        }
        EXPECT_EQ(get("BackgroundResultsDetailsPaper4")->visible, c.others);
        EXPECT_EQ(get("BackgroundResultsDetailsPaper1")->visible, !c.others);
        t.frames(1);
        EXPECT_EQ(t.canvas.sprites("spr_ButtonRD").size(), c.others ? 68u : 17u);
    }
}

TEST_F(DetailsScreen, RowsAreNamedInWordsLeftOfTheirIconsAtOneSize) {
    const struct {
        int type;
        const char* lang;
    } cases[] = {{4, "EN"}, {4, "SL"}, {1, "EN"}, {1, "SL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + c.lang);
        t.app.settings.SettingsLanguage = c.lang;
        open(c.type, 3, 0);
        t.frames(1);
        const float icon = get("TableIconRDV01")->x;
        float size = -1;
        for (int r = 0; r < 17; ++r) {
            const float middle = details::cellY(r) + details::kCellH / 2;
            const auto drawn = t.canvas.texts(rowShortName(r, std::string(c.lang) == "SL"));
            const auto beside = std::find_if(drawn.begin(), drawn.end(),
                                             [&](const auto& d) { return d.y == middle; });
            ASSERT_NE(beside, drawn.end()) << "row " << r;
            // right-aligned short of the icon, within the sheet
            EXPECT_EQ(beside->style.align, HAlign::Right) << r;
            EXPECT_LT(beside->x, icon) << r;
            EXPECT_GE(beside->x - beside->style.maxWidth,
                      get(c.type == 4 ? "BackgroundResultsDetailsPaper4"
                                      : "BackgroundResultsDetailsPaper1")
                          ->x)
                << r;
            if (size < 0) size = beside->style.maxSize;
            EXPECT_EQ(beside->style.maxSize, size) << r;
        }
        EXPECT_GT(size, 0);
    }
}

TEST_F(DetailsScreen, SteppingStaysInsideTheList) {
    const struct {
        int count, start;
        const char* tap;
        int to;
        bool first, prev, next, last;  // enabled looks afterwards
    } cases[] = {
        {5, 2, "ToolbarBestDetailsNext", 3, true, true, true, true},
        {5, 3, "ToolbarBestDetailsNext", 4, true, true, false, false},
        {5, 4, "ToolbarBestDetailsNext", 4, true, true, false, false},
        {5, 4, "ToolbarBestDetailsLast", 4, true, true, false, false},
        {5, 1, "ToolbarBestDetailsPrev", 0, false, false, true, true},
        {5, 0, "ToolbarBestDetailsPrev", 0, false, false, true, true},
        {5, 3, "ToolbarBestDetailsFirst", 0, false, false, true, true},
        {5, 1, "ToolbarBestDetailsLast", 4, true, true, false, false},
        {1, 0, "ToolbarBestDetailsNext", 0, false, false, false, false},
        {1, 0, "ToolbarBestDetailsLast", 0, false, false, false, false},
    };
    for (const auto& c : cases) {
        open(4, c.count, c.start);
        t.tap(c.tap);
        EXPECT_EQ(t.app.results.ResultDetailsShow, c.to) << c.tap << " from " << c.start;
        t.frames(1);
        const bool looks[4] = {c.first, c.prev, c.next, c.last};
        const char* names[4] = {"ToolbarBestDetailsFirst", "ToolbarBestDetailsPrev",
                                "ToolbarBestDetailsNext", "ToolbarBestDetailsLast"};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(get(names[k])->frame, looks[k] ? 0 : 1)
                << names[k] << " after " << c.tap << " from " << c.start << " of " << c.count;
        }
        // the screen follows the record shown
        EXPECT_EQ(t.canvas.texts(std::to_string(2000 - c.to)).size(), 1u);
    }
}

TEST_F(DetailsScreen, CloseReturnsToTheListItCameFrom) {
    open(4, 3, 1);
    t.tap("ToolbarBestDetailsCancel");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Results");
    EXPECT_EQ(t.app.results.ResultFromGame, 0);

    t.app.engine.registerRoom("room_Tournament", [](Engine&) {});
    t.app.results.roomResults = "room_Tournament";
    open(4, 3, 1);
    t.tap("ToolbarBestDetailsCancel");
    t.frames(1);
    EXPECT_EQ(t.app.engine.room(), "room_Tournament");
}

}  // namespace
}  // namespace zubrel::test
