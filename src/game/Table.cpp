#include "game/Table.h"

namespace zubrel {
namespace {

using Grid = std::array<std::array<int, kRows>, kColumns>;

void restoreFrom(Grid& table, const Grid& from, int column, int row, bool keepSums) {
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if (c == column && r == row) continue;
            if (keepSums && isSumRow(r)) continue;
            table[c][r] = from[c][r];
        }
    }
}

}  // namespace

void game::resetTable(App& app) {
    auto& t = app.game.MainTable;
    for (auto& col : t) col.fill(kCodeLocked);
    t[0][0] = kCodeOpen;
    t[1].fill(kCodeOpen);
    t[2][14] = kCodeOpen;
    t[3].fill(kCodeAnnounceable);
    game::backUpTable(app);
}

void game::backUpTable(App& app) {
    app.game.MainTableBackup = app.game.MainTable;
    app.game.ResultBackup = app.game.Result;
}

void game::backUpBeforeAnnouncement(App& app) {
    app.game.MainTableBackupNapoved = app.game.MainTable;
}

void game::backUpBeforeAnnouncedEntry(App& app) {
    app.game.MainTableBackupVpisPoNapovedi = app.game.MainTable;
    app.game.ResultBackup = app.game.Result;
}

void game::restoreTable(App& app, int column, int row) {
    restoreFrom(app.game.MainTable, app.game.MainTableBackup, column, row, false);
    app.game.Result = app.game.ResultBackup;
}

void game::restoreBeforeAnnouncedEntry(App& app, int column, int row) {
    restoreFrom(app.game.MainTable, app.game.MainTableBackupVpisPoNapovedi, column, row, false);
    app.game.Result = app.game.ResultBackup;
}

void game::restoreBeforeAnnouncement(App& app, int column, int row) {
    restoreFrom(app.game.MainTable, app.game.MainTableBackupNapoved, column, row, true);
}

void game::announce(App& app, int column, int row) {
    auto& t = app.game.MainTable;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if (c == column && r == row) continue;
            if (t[c][r] == kCodeOpen || t[c][r] == kCodeAnnounceable) t[c][r] = kCodeLocked;
        }
    }
}

void game::reopenMarkColumn(App& app) {
    for (int& cell : app.game.MainTable[3]) {
        if (cell == kCodeLocked) cell = kCodeAnnounceable;
    }
}

int game::freeColumnsFilled(const App& app) {
    for (int c = 0; c < 3; ++c) {
        for (int cell : app.game.MainTable[c]) {
            if (!hasValue(cell)) return 0;
        }
    }
    return 1;
}

void game::openNextCell(App& app, int column, int row) {
    int next = -1;
    if (column == 0 && row < 14) next = (row == 5 || row == 8) ? row + 2 : row + 1;
    if (column == 2 && row > 0) next = (row == 10 || row == 7) ? row - 2 : row - 1;
    if (next >= 0) app.game.MainTable[column][next] = kCodeOpen;
}

void game::lockMarkColumn(App& app) {
    for (int& cell : app.game.MainTable[3]) {
        if (cell == kCodeOpen || cell == kCodeAnnounceable) cell = kCodeLocked;
    }
}

}  // namespace zubrel
