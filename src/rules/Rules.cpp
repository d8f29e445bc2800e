/*
 * Scores one sheet row for a throw: the faces are tallied once, then the row number picks the
 * rule, and a throw that misses the rule gives 0.
 */
#include "rules/Rules.h"

#include <array>

namespace zubrel::rules {
namespace {

// The face shown on at least n dice (the highest such), 0 when none.
int faceWithAtLeast(const std::array<int, 7>& count, int n) {
    for (int f = 6; f >= 1; --f) {
        if (count[f] >= n) return f;
    }
    return 0;
}

}  // namespace

int entryScore(int row, std::span<const int> faces) {
    std::array<int, 7> count{};
    int sum = 0;
    for (int f : faces) {
        if (f >= 1 && f <= 6) ++count[f];
        sum += f;
    }
    // Row 3 with three fours gives (3 + 1) * 3 = 12.
    if (row >= 0 && row <= 5) return (row + 1) * count[row + 1];
    switch (row) {
        case 7:
        case 8:
            return sum;
        case 10: {
            const int f = faceWithAtLeast(count, 3);
            // Only three dice count: 5, 5, 5, 5, 2 gives 15 plus the bonus.
            return f ? f * 3 + kTrisBonus : 0;
        }
        case 11: {
            const bool middle = count[2] == 1 && count[3] == 1 && count[4] == 1 && count[5] == 1;
            if (middle && count[1] == 1) return kLowStraight;
            if (middle && count[6] == 1) return kHighStraight;
            return 0;
        }
        case 12: {
            int pair = 0, triple = 0;
            for (int f = 1; f <= 6; ++f) {
                // The counts must be exact, so five alike is no full house; 2, 2, 5, 5, 5 gives 4
                // + 15 plus the bonus.
                if (count[f] == 2) pair = f;
                if (count[f] == 3) triple = f;
            }
            return (pair && triple) ? 2 * pair + 3 * triple + kFullBonus : 0;
        }
        case 13: {
            const int f = faceWithAtLeast(count, 4);
            return f ? f * 4 + kPokerBonus : 0;
        }
        case 14: {
            const int f = faceWithAtLeast(count, 5);
            return f ? f * 5 + kZubrelBonus : 0;
        }
        default:
            return 0;
    }
}

}  // namespace zubrel::rules
