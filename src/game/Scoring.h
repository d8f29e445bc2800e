#pragma once
// The score of an entered cell from the five faces, and the sums that depend on it.
#include "core/App.h"

namespace zubrel {

void script_TabelaCalcSimple(App& app, int column, int row);
void script_TabelaCalcMinMax(App& app, int column, int row);
void script_TabelaCalcC01Tris(App& app, int column, int row);
void script_TabelaCalcC02Straight(App& app, int column, int row);
void script_TabelaCalcC03Full(App& app, int column, int row);
void script_TabelaCalcC04Poker(App& app, int column, int row);
void script_TabelaCalcC05Zubrel(App& app, int column, int row);

void script_TabelaCalcSimpleSum(App& app, int column, int row);
void script_TabelaCalcMinMaxSum(App& app, int column, int row);
void script_TabelaCalcCSum(App& app, int column, int row);
void script_TabelaCalcSumSum(App& app, int column, int row);
// The game's total: every column's Total sum that has a value.
void script_ResultCalc(App& app);

// Scores an entry row with its rule (the rule chosen by the row).
void script_TabelaCalcRow(App& app, int column, int row);

}  // namespace zubrel
