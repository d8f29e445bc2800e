#include "game/Scoring.h"

#include "game/Table.h"
#include "rules/Rules.h"

namespace zubrel {
namespace {

void countDice(App& app) {
    auto& count = app.game.DiceCount;
    count.fill(0);
    for (int face : app.game.DiceTable) {
        if (face >= 1 && face <= 6) ++count[static_cast<std::size_t>(face - 1)];
    }
}

int sumOfValues(const std::array<int, 17>& col, int from, int to) {
    int sum = 0;
    for (int r = from; r <= to; ++r) {
        if (hasValue(col[r])) sum += col[r];
    }
    return sum;
}

void afterSection(App& app, int column) {
    script_TabelaCalcSumSum(app, column, 16);
}

void scoreCombination(App& app, int column, int row) {
    countDice(app);
    app.game.MainTable[column][row] = rules::entryScore(row, app.game.DiceTable);
    script_TabelaCalcCSum(app, column, 15);
}

}  // namespace

void script_TabelaCalcSimple(App& app, int column, int row) {
    app.game.MainTable[column][row] = rules::entryScore(row, app.game.DiceTable);
    script_TabelaCalcMinMaxSum(app, column, 9);
    script_TabelaCalcSimpleSum(app, column, 6);
}

void script_TabelaCalcMinMax(App& app, int column, int row) {
    app.game.MainTable[column][row] = rules::entryScore(row, app.game.DiceTable);
    script_TabelaCalcMinMaxSum(app, column, 9);
    afterSection(app, column);
}

void script_TabelaCalcC01Tris(App& app, int column, int row) {
    scoreCombination(app, column, row);
}

void script_TabelaCalcC02Straight(App& app, int column, int row) {
    scoreCombination(app, column, row);
}

void script_TabelaCalcC03Full(App& app, int column, int row) {
    scoreCombination(app, column, row);
}

void script_TabelaCalcC04Poker(App& app, int column, int row) {
    scoreCombination(app, column, row);
}

void script_TabelaCalcC05Zubrel(App& app, int column, int row) {
    scoreCombination(app, column, row);
}

void script_TabelaCalcSimpleSum(App& app, int column, int row) {
    auto& col = app.game.MainTable[column];
    col[row] = rules::firstSum(sumOfValues(col, 0, 5));
    afterSection(app, column);
}

void script_TabelaCalcMinMaxSum(App& app, int column, int row) {
    auto& col = app.game.MainTable[column];
    if (!hasValue(col[0]) || !hasValue(col[7]) || !hasValue(col[8])) return;
    col[row] = rules::secondSum(col[0], col[7], col[8]);
    afterSection(app, column);
}

void script_TabelaCalcCSum(App& app, int column, int row) {
    auto& col = app.game.MainTable[column];
    col[row] = sumOfValues(col, 10, 14);
    afterSection(app, column);
}

void script_TabelaCalcSumSum(App& app, int column, int row) {
    auto& col = app.game.MainTable[column];
    int sum = 0;
    for (int r : {6, 9, 15}) {
        if (hasValue(col[r])) sum += col[r];
    }
    col[row] = sum;
    script_ResultCalc(app);
}

void script_ResultCalc(App& app) {
    int total = 0;
    for (const auto& col : app.game.MainTable) {
        if (hasValue(col[16])) total += col[16];
    }
    app.game.Result = total;
}

void script_TabelaCalcRow(App& app, int column, int row) {
    if (row >= 0 && row <= 5) return script_TabelaCalcSimple(app, column, row);
    switch (row) {
        case 7:
        case 8:
            return script_TabelaCalcMinMax(app, column, row);
        case 10:
            return script_TabelaCalcC01Tris(app, column, row);
        case 11:
            return script_TabelaCalcC02Straight(app, column, row);
        case 12:
            return script_TabelaCalcC03Full(app, column, row);
        case 13:
            return script_TabelaCalcC04Poker(app, column, row);
        case 14:
            return script_TabelaCalcC05Zubrel(app, column, row);
        default:
            return;
    }
}

}  // namespace zubrel
