/*
 * Checks a finished table cell by cell and sum by sum. The result is accepted only if each played
 * column holds possible scores, its sum rows 6, 9, 15 and 16 match the other cells, and the column
 * totals add up to it. Type 4 plays all columns and type 1 only the one with index 1; the others
 * must be empty.
 */
#include "rules/TableCheck.h"

#include <set>

namespace zubrel::server {
namespace {

const std::set<int>& combinationScores(int row) {
    static const std::set<int> tris = {0, 13, 16, 19, 22, 25, 28};
    static const std::set<int> straight = {0, 35, 40};
    static const std::set<int> full = [] {
        std::set<int> s = {0};
        // A pair of sixes with three fives is 12 + 15 + 30 = 57; equal faces are left out, as they
        // would be five of a kind.
        for (int pair = 1; pair <= 6; ++pair)
            for (int triple = 1; triple <= 6; ++triple)
                if (pair != triple) s.insert(2 * pair + 3 * triple + 30);
        return s;
    }();
    static const std::set<int> poker = {0, 44, 48, 52, 56, 60, 64};
    static const std::set<int> zubrel = {0, 55, 60, 65, 70, 75, 80};
    switch (row) {
        case 10:
            return tris;
        case 11:
            return straight;
        case 12:
            return full;
        case 13:
            return poker;
        default:
            return zubrel;
    }
}

bool isPossibleEntry(int row, int score) {
    // Row 3 counts fours, so 0, 4, 8 and so on up to 20 pass.
    if (row <= 5) return score >= 0 && score <= 5 * (row + 1) && score % (row + 1) == 0;
    if (row == 7 || row == 8) return score >= 5 && score <= 30;
    return combinationScores(row).contains(score);
}

bool isPossibleColumn(const int* cell) {
    // Every cell must hold a value before sums are built from them.
    for (int row = 0; row < kRows; ++row)
        if (!hasValue(cell[row])) return false;
    for (int row : {0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14})
        if (!isPossibleEntry(row, cell[row])) return false;

    int first = 0;
    for (int row = 0; row <= 5; ++row) first += cell[row];
    // Three of each face make 63, which the bonus raises to 93.
    if (first >= 60) first += 30;
    int second = cell[0] * (cell[7] - cell[8]);
    int third = 0;
    for (int row = 10; row <= 14; ++row) third += cell[row];
    return cell[6] == first && cell[9] == second && cell[15] == third &&
           cell[16] == first + second + third;
}

bool isEmptyColumn(const int* cell) {
    for (int row = 0; row < kRows; ++row)
        if (hasValue(cell[row])) return false;
    return true;
}

}  // namespace

bool isPossibleGame(const GameRecord& game) {
    if (game.gameType != 1 && game.gameType != 4) return false;
    int total = 0;
    for (int column = 0; column < kColumns; ++column) {
        const int* cell = game.cells.data() + column * kRows;
        bool played = game.gameType == 4 || column == 1;
        if (played) {
            if (!isPossibleColumn(cell)) return false;
            total += cell[16];
        } else if (!isEmptyColumn(cell)) {
            return false;
        }
    }
    return total == game.result;
}

}  // namespace zubrel::server
