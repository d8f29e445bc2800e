#pragma once
// The rows of a results list, shared by the results screen (table mode 0) and the
// tournament screen (table mode 1): building, scrolling, removing and opening them.
#include "core/App.h"
#include "net/GameRead.h"

namespace zubrel {

// The constants of a table mode, read from the state.
struct ResultTableMetrics {
    float topB, topN, rowH;
    int visible;
};
ResultTableMetrics resultTableMetrics(const App& app, int tableMode);

namespace results {

// One row of eight controls per record of the list shown; rows left from before go first.
void createRows(App& app, int tableMode);
void destroyRows(App& app);
// Scrolls the rows by delta pixels, keeping the first row at or above its place and the
// last row at or below the last visible place. Nothing when the list fits.
void scrollRows(App& app, int tableMode, float delta);

}  // namespace results

// The rows as the list download builds them.
ResultRowsHooks resultRowsHooks(App& app);

namespace results {

// A tap on a row's details icon at pointer height py: remembers the scroll offset and
// opens a dated record whose row lies below the top of the list.
void openRow(App& app, int tableMode, int row, float py);
void showDetails(App& app, int recordIndex);

}  // namespace results

}  // namespace zubrel
