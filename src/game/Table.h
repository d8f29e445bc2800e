#pragma once
// The score table: its codes, the opening order of Down and Up, and the snapshots undo
// rests on.
#include "core/App.h"
#include "rules/Rules.h"

namespace zubrel {

inline constexpr int kColumns = 4;
inline constexpr int kRows = 17;

inline bool isSumRow(int row) {
    return row == 6 || row == 9 || row == 15 || row == 16;
}
// Cell (column, row) in a list of 68 cells.
inline int flatIndex(int column, int row) {
    return column * kRows + row;
}

void script_TableInit(App& app);
void script_TableBackup(App& app);
void script_TableBackupNapoved(App& app);
void script_TableBackupVpisPoNapovedi(App& app);
// Restores keep cell (column, row); (-1, -1) keeps none.
void script_TableRestore(App& app, int column, int row);
void script_TableRestoreVpisPoNapovedi(App& app, int column, int row);
// Also keeps the sum rows of every column; Result is not touched.
void script_TableRestoreNapoved(App& app, int column, int row);
void script_TableNapoved(App& app, int column, int row);
void script_TableRestoreColumn4(App& app);
int script_TableVseBrezNapovedi(const App& app);
// Opens the next Down or Up cell after an entry at (column, row).
void script_TableOpenNext(App& app, int column, int row);
// Locks the Mark column for the rest of the turn.
void script_TableCloseColumn4(App& app);

}  // namespace zubrel
