#pragma once
// The score of an entered cell from the five faces, and the sums that depend on it.
#include "core/App.h"

namespace zubrel {

namespace game {

void scoreNumber(App& app, int column, int row);
void scoreMinMax(App& app, int column, int row);
void scoreThreeOfAKind(App& app, int column, int row);
void scoreStraight(App& app, int column, int row);
void scoreFull(App& app, int column, int row);
void scorePoker(App& app, int column, int row);
void scoreZubrel(App& app, int column, int row);

void sumNumbers(App& app, int column, int row);
void sumMinMax(App& app, int column, int row);
void sumCombinations(App& app, int column, int row);
void sumColumn(App& app, int column, int row);
// The game's total: every column's Total sum that has a value.
void computeTotal(App& app);

// Scores an entry row with its rule (the rule chosen by the row).
void scoreRow(App& app, int column, int row);

}  // namespace game

}  // namespace zubrel
