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

namespace game {

void resetTable(App& app);
void backUpTable(App& app);
void backUpBeforeAnnouncement(App& app);
void backUpBeforeAnnouncedEntry(App& app);
// Restores keep cell (column, row); (-1, -1) keeps none.
void restoreTable(App& app, int column, int row);
void restoreBeforeAnnouncedEntry(App& app, int column, int row);
// Also keeps the sum rows of every column; Result is not touched.
void restoreBeforeAnnouncement(App& app, int column, int row);
void announce(App& app, int column, int row);
void reopenMarkColumn(App& app);
int freeColumnsFilled(const App& app);
// Opens the next Down or Up cell after an entry at (column, row).
void openNextCell(App& app, int column, int row);
// Locks the Mark column for the rest of the turn.
void lockMarkColumn(App& app);

}  // namespace game

}  // namespace zubrel
