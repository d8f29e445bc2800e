#pragma once
// The scoring rules on their own: the score of an entry row for a throw, and the section
// sums. The game's table code and the strategy engine both score through these.
#include <span>

namespace zubrel {

// The codes of a table cell that holds no score.
inline constexpr int kCodeLocked = -301;
inline constexpr int kCodeOpen = -201;
inline constexpr int kCodeAnnounceable = -202;

// A cell holds a score (or a computed sum) exactly when it is -200 or more.
inline bool hasValue(int cell) {
    return cell >= -200;
}

}  // namespace zubrel

namespace zubrel::rules {

inline constexpr int kFirstSumThreshold = 60;
inline constexpr int kFirstSumBonus = 30;
// What each combination adds to the dice it counts; a straight scores its face total and
// kStraightBonus: 1-5 kLowStraight, 2-6 kHighStraight.
inline constexpr int kTrisBonus = 10, kFullBonus = 30, kPokerBonus = 40, kZubrelBonus = 50;
inline constexpr int kStraightBonus = 20;
inline constexpr int kLowStraight = 15 + kStraightBonus, kHighStraight = 20 + kStraightBonus;

// Score of entry row 0-5, 7, 8 or 10-14 for the faces thrown (1 to 6 each); 0 for a
// throw that does not fit the row. Any number of dice: a combination needs its count.
int entryScore(int row, std::span<const int> faces);
// The First sum from the sum of the Ones to Sixes entered so far.
inline int firstSum(int rowsSum) {
    return rowsSum >= kFirstSumThreshold ? rowsSum + kFirstSumBonus : rowsSum;
}
// The Second sum from the Ones score, Maximum and Minimum.
inline int secondSum(int ones, int maximum, int minimum) {
    return ones * (maximum - minimum);
}

}  // namespace zubrel::rules
