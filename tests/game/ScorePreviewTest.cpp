#include <optional>

#include "GameFixture.h"
#include "game/ScorePreview.h"

namespace zubrel::test {
namespace {

struct ScorePreviewTest : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        t.app.settings.SettingsScorePreview = 1;
    }
    std::optional<int> preview(int column, int row) {
        return game::scorePreview(t.app, column, row);
    }
};

TEST_F(ScorePreviewTest, EveryRowShowsWhatItsRuleWouldEnter) {
    const struct {
        int row;
        std::array<int, 5> dice;
        int score;
    } cases[] = {
        {0, {1, 1, 4, 1, 6}, 3},   {1, {2, 2, 2, 2, 5}, 8},   {2, {3, 1, 1, 1, 1}, 3},
        {3, {1, 2, 3, 5, 6}, 0},   {4, {5, 5, 5, 5, 5}, 25},  {5, {6, 6, 1, 2, 6}, 18},
        {7, {6, 6, 5, 4, 6}, 27},  {8, {1, 1, 2, 1, 3}, 8},   {10, {4, 4, 4, 2, 6}, 22},
        {10, {4, 4, 2, 2, 6}, 0},  {11, {1, 2, 3, 4, 5}, 35}, {11, {6, 2, 5, 4, 3}, 40},
        {11, {1, 2, 3, 4, 6}, 0},  {12, {3, 3, 5, 5, 5}, 51}, {12, {5, 5, 5, 5, 5}, 0},
        {13, {2, 2, 2, 2, 6}, 48}, {13, {6, 6, 6, 6, 6}, 64}, {14, {3, 3, 3, 3, 3}, 65},
        {14, {3, 3, 3, 3, 1}, 0},
    };
    for (const auto& c : cases) {
        const GameState before = g;
        rollWith(c.dice);
        const GameState shown = g;
        EXPECT_EQ(preview(1, c.row), c.score) << "row " << c.row;
        // Shown, never entered: the game is as it was.
        EXPECT_EQ(g.MainTable, shown.MainTable);
        EXPECT_EQ(g.Result, shown.Result);
        EXPECT_EQ(g.DiceCount, shown.DiceCount);
        // and entering the cell gives what was shown
        tapCell(1, c.row);
        EXPECT_EQ(cell(1, c.row), c.score) << "row " << c.row;
        g = before;
    }
}

TEST_F(ScorePreviewTest, OnlyCellsThatCanTakeTheDiceNowShowAScore) {
    EXPECT_FALSE(preview(1, 0)) << "before the first roll";
    rollWith({2, 2, 2, 3, 3});
    EXPECT_EQ(preview(1, 1), 6);
    EXPECT_EQ(preview(0, 0), 0) << "Down's next cell";
    EXPECT_FALSE(preview(0, 1)) << "Down's locked cells";
    EXPECT_FALSE(preview(2, 0)) << "Up's locked cells";
    EXPECT_FALSE(preview(1, 6)) << "a sum";
    EXPECT_FALSE(preview(3, 12)) << "Mark cells until announced";
    tapCell(3, 12);
    EXPECT_EQ(preview(3, 12), 42) << "the announced cell";
    EXPECT_FALSE(preview(1, 1)) << "the rest while an announcement waits";

    t.app.settings.SettingsScorePreview = 0;
    EXPECT_FALSE(preview(3, 12)) << "the setting off";
}

TEST_F(ScorePreviewTest, AType1GameShowsTheOptionalColumnAlone) {
    t.tap("ToolbarGameNewType1");
    rollWith({4, 4, 4, 4, 1});
    EXPECT_EQ(preview(1, 3), 16);
    EXPECT_FALSE(preview(0, 0));
    EXPECT_FALSE(preview(3, 3));
}

}  // namespace
}  // namespace zubrel::test
