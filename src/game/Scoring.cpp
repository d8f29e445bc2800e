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
    game::sumColumn(app, column, 16);
}

void scoreCombination(App& app, int column, int row) {
    countDice(app);
    app.game.MainTable[column][row] = rules::entryScore(row, app.game.DiceTable);
    game::sumCombinations(app, column, 15);
}

}  // namespace

void game::scoreNumber(App& app, int column, int row) {
    app.game.MainTable[column][row] = rules::entryScore(row, app.game.DiceTable);
    game::sumMinMax(app, column, 9);
    game::sumNumbers(app, column, 6);
}

void game::scoreMinMax(App& app, int column, int row) {
    app.game.MainTable[column][row] = rules::entryScore(row, app.game.DiceTable);
    game::sumMinMax(app, column, 9);
    afterSection(app, column);
}

void game::scoreThreeOfAKind(App& app, int column, int row) {
    scoreCombination(app, column, row);
}

void game::scoreStraight(App& app, int column, int row) {
    scoreCombination(app, column, row);
}

void game::scoreFull(App& app, int column, int row) {
    scoreCombination(app, column, row);
}

void game::scorePoker(App& app, int column, int row) {
    scoreCombination(app, column, row);
}

void game::scoreZubrel(App& app, int column, int row) {
    scoreCombination(app, column, row);
}

void game::sumNumbers(App& app, int column, int row) {
    auto& col = app.game.MainTable[column];
    col[row] = rules::firstSum(sumOfValues(col, 0, 5));
    afterSection(app, column);
}

void game::sumMinMax(App& app, int column, int row) {
    auto& col = app.game.MainTable[column];
    if (!hasValue(col[0]) || !hasValue(col[7]) || !hasValue(col[8])) return;
    col[row] = rules::secondSum(col[0], col[7], col[8]);
    afterSection(app, column);
}

void game::sumCombinations(App& app, int column, int row) {
    auto& col = app.game.MainTable[column];
    col[row] = sumOfValues(col, 10, 14);
    afterSection(app, column);
}

void game::sumColumn(App& app, int column, int row) {
    auto& col = app.game.MainTable[column];
    int sum = 0;
    for (int r : {6, 9, 15}) {
        if (hasValue(col[r])) sum += col[r];
    }
    col[row] = sum;
    game::computeTotal(app);
}

void game::computeTotal(App& app) {
    int total = 0;
    for (const auto& col : app.game.MainTable) {
        if (hasValue(col[16])) total += col[16];
    }
    app.game.Result = total;
}

void game::scoreRow(App& app, int column, int row) {
    if (row >= 0 && row <= 5) return game::scoreNumber(app, column, row);
    switch (row) {
        case 7:
        case 8:
            return game::scoreMinMax(app, column, row);
        case 10:
            return game::scoreThreeOfAKind(app, column, row);
        case 11:
            return game::scoreStraight(app, column, row);
        case 12:
            return game::scoreFull(app, column, row);
        case 13:
            return game::scorePoker(app, column, row);
        case 14:
            return game::scoreZubrel(app, column, row);
        default:
            return;
    }
}

}  // namespace zubrel
