#include <gtest/gtest.h>

#include "game/Table.h"
#include "support/TestApp.h"

namespace zubrel {
namespace {

struct TableTest : ::testing::Test {
    test::TestApp t;
    App& app = t.app;
    GameState& g = t.app.game;
    void SetUp() override { game::resetTable(app); }
    int count(int code) const {
        int n = 0;
        for (const auto& col : g.MainTable) {
            for (int v : col) n += v == code;
        }
        return n;
    }
};

TEST_F(TableTest, FreshTableHasItsCodes) {
    EXPECT_EQ(count(kCodeOpen), 19);
    EXPECT_EQ(count(kCodeAnnounceable), 17);
    EXPECT_EQ(count(kCodeLocked), 32);
    EXPECT_EQ(g.MainTable[0][0], kCodeOpen);
    EXPECT_EQ(g.MainTable[2][14], kCodeOpen);
    EXPECT_EQ(g.MainTable[0][1], kCodeLocked);
    EXPECT_EQ(g.MainTable[2][13], kCodeLocked);
    EXPECT_EQ(game::freeColumnsFilled(app), 0);
    EXPECT_EQ(g.MainTableBackup, g.MainTable);
}

TEST_F(TableTest, DownAndUpOpenTheirNextCell) {
    struct Case {
        int column, row, opens;
    };
    const Case cases[] = {{0, 0, 1},   {0, 4, 5},   {0, 5, 7},  {0, 7, 8}, {0, 8, 10}, {0, 13, 14},
                          {2, 14, 13}, {2, 11, 10}, {2, 10, 8}, {2, 8, 7}, {2, 7, 5},  {2, 1, 0}};
    for (const Case& c : cases) {
        game::resetTable(app);
        game::openNextCell(app, c.column, c.row);
        EXPECT_EQ(g.MainTable[c.column][c.opens], kCodeOpen) << c.column << "," << c.row;
        EXPECT_EQ(count(kCodeOpen), 20) << c.column << "," << c.row;
    }
    // the ends open nothing, and columns 1 and 3 never
    for (auto [column, row] : {std::pair{0, 14}, {2, 0}, {1, 3}, {3, 3}}) {
        game::resetTable(app);
        game::openNextCell(app, column, row);
        EXPECT_EQ(count(kCodeOpen), 19) << column << "," << row;
    }
}

TEST_F(TableTest, AnnouncementLocksEverythingElseAndRestoreBringsItBack) {
    g.MainTable[1][4] = 15;
    g.MainTable[1][6] = 15;
    game::backUpBeforeAnnouncement(app);
    g.MainTable[3][5] = kCodeOpen;
    game::announce(app, 3, 5);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 17; ++r) {
            const int v = g.MainTable[c][r];
            if (c == 3 && r == 5) continue;
            EXPECT_TRUE(v != kCodeOpen && v != kCodeAnnounceable) << c << "," << r;
        }
    }
    EXPECT_EQ(g.MainTable[1][4], 15);

    // the announced cell is entered and its column's sums are computed
    g.MainTable[3][5] = 24;
    g.MainTable[3][6] = 24;
    g.MainTable[3][16] = 24;
    game::restoreBeforeAnnouncement(app, 3, 5);
    EXPECT_EQ(g.MainTable[3][5], 24);
    EXPECT_EQ(g.MainTable[3][6], 24);
    EXPECT_EQ(g.MainTable[3][16], 24);
    EXPECT_EQ(g.MainTable[3][4], kCodeAnnounceable);
    EXPECT_EQ(g.MainTable[1][0], kCodeOpen);
    EXPECT_EQ(g.MainTable[0][0], kCodeOpen);
    EXPECT_EQ(g.MainTable[1][4], 15);
}

TEST_F(TableTest, RestoresKeepTheNamedCellAndTheTotal) {
    g.Result = 40;
    game::backUpTable(app);
    g.MainTable[1][2] = 9;
    g.MainTable[1][3] = 12;
    g.Result = 61;
    game::restoreTable(app, 1, 2);
    EXPECT_EQ(g.MainTable[1][2], 9);
    EXPECT_EQ(g.MainTable[1][3], kCodeOpen);
    EXPECT_EQ(g.Result, 40);

    game::backUpBeforeAnnouncedEntry(app);
    g.MainTable[3][0] = 3;
    g.Result = 43;
    game::restoreBeforeAnnouncedEntry(app, -1, -1);
    EXPECT_EQ(g.MainTable[3][0], kCodeAnnounceable);
    EXPECT_EQ(g.Result, 40);
}

TEST_F(TableTest, MarkColumnClosesAndReopens) {
    g.MainTable[3][2] = 9;
    game::lockMarkColumn(app);
    for (int r = 0; r < 17; ++r) {
        if (r != 2) {
            EXPECT_EQ(g.MainTable[3][r], kCodeLocked) << r;
        }
    }
    EXPECT_EQ(g.MainTable[1][0], kCodeOpen);
    game::reopenMarkColumn(app);
    for (int r = 0; r < 17; ++r) {
        EXPECT_EQ(g.MainTable[3][r], r == 2 ? 9 : kCodeAnnounceable) << r;
    }
}

TEST_F(TableTest, OnlyMarkLeftNeedsEveryCellOfTheOtherColumns) {
    for (int c = 0; c < 3; ++c) g.MainTable[c].fill(0);
    EXPECT_EQ(game::freeColumnsFilled(app), 1);
    g.MainTable[0][9] = -45;  // a negative Second sum is a value
    EXPECT_EQ(game::freeColumnsFilled(app), 1);
    g.MainTable[2][9] = kCodeLocked;  // a sum not yet computed is not
    EXPECT_EQ(game::freeColumnsFilled(app), 0);
}

}  // namespace
}  // namespace zubrel
