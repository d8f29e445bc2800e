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

void script_TableInit(App& app) {
    auto& t = app.game.MainTable;
    for (auto& col : t) col.fill(kCodeLocked);
    t[0][0] = kCodeOpen;
    t[1].fill(kCodeOpen);
    t[2][14] = kCodeOpen;
    t[3].fill(kCodeAnnounceable);
    script_TableBackup(app);
}

void script_TableBackup(App& app) {
    app.game.MainTableBackup = app.game.MainTable;
    app.game.ResultBackup = app.game.Result;
}

void script_TableBackupNapoved(App& app) {
    app.game.MainTableBackupNapoved = app.game.MainTable;
}

void script_TableBackupVpisPoNapovedi(App& app) {
    app.game.MainTableBackupVpisPoNapovedi = app.game.MainTable;
    app.game.ResultBackup = app.game.Result;
}

void script_TableRestore(App& app, int column, int row) {
    restoreFrom(app.game.MainTable, app.game.MainTableBackup, column, row, false);
    app.game.Result = app.game.ResultBackup;
}

void script_TableRestoreVpisPoNapovedi(App& app, int column, int row) {
    restoreFrom(app.game.MainTable, app.game.MainTableBackupVpisPoNapovedi, column, row, false);
    app.game.Result = app.game.ResultBackup;
}

void script_TableRestoreNapoved(App& app, int column, int row) {
    restoreFrom(app.game.MainTable, app.game.MainTableBackupNapoved, column, row, true);
}

void script_TableNapoved(App& app, int column, int row) {
    auto& t = app.game.MainTable;
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if (c == column && r == row) continue;
            if (t[c][r] == kCodeOpen || t[c][r] == kCodeAnnounceable) t[c][r] = kCodeLocked;
        }
    }
}

void script_TableRestoreColumn4(App& app) {
    for (int& cell : app.game.MainTable[3]) {
        if (cell == kCodeLocked) cell = kCodeAnnounceable;
    }
}

int script_TableVseBrezNapovedi(const App& app) {
    for (int c = 0; c < 3; ++c) {
        for (int cell : app.game.MainTable[c]) {
            if (!hasValue(cell)) return 0;
        }
    }
    return 1;
}

void script_TableOpenNext(App& app, int column, int row) {
    int next = -1;
    if (column == 0 && row < 14) next = (row == 5 || row == 8) ? row + 2 : row + 1;
    if (column == 2 && row > 0) next = (row == 10 || row == 7) ? row - 2 : row - 1;
    if (next >= 0) app.game.MainTable[column][next] = kCodeOpen;
}

void script_TableCloseColumn4(App& app) {
    for (int& cell : app.game.MainTable[3]) {
        if (cell == kCodeOpen || cell == kCodeAnnounceable) cell = kCodeLocked;
    }
}

}  // namespace zubrel
