#pragma once
// The rules a strategy is computed for: the game's own, or a smaller set of them (fewer
// dice, faces, rolls or rows) that a test can check against a plain search.
#include <array>
#include <vector>

namespace zubrel::strategy {

// The entry rows in the order the Down column fills them; a category is an index here.
inline constexpr std::array<int, 13> kEntryRows{0, 1, 2, 3, 4, 5, 7, 8, 10, 11, 12, 13, 14};
inline constexpr int kCategories = 13;
inline constexpr int kCatOnes = 0;
inline constexpr int kCatMaximum = 6;
inline constexpr int kCatMinimum = 7;

// The category of an entry row, -1 for a sum row.
int categoryOfRow(int row);

struct RuleSet {
    int dice = 5;
    int faces = 6;
    int rolls = 3;
    // The rows played, in category order; the game plays all thirteen.
    std::vector<int> rows{kEntryRows.begin(), kEntryRows.end()};
    int bonusThreshold = 60;
    int bonus = 30;

    static RuleSet game();
    int categories() const { return static_cast<int>(rows.size()); }
    bool isUpper(int cat) const { return rows[cat] <= 5; }
    // Index of the Ones, Maximum and Minimum categories, -1 where they are not played.
    int ones() const { return find(0); }
    int maximum() const { return find(7); }
    int minimum() const { return find(8); }
    bool hasSecondSum() const { return ones() >= 0 && maximum() >= 0 && minimum() >= 0; }

  private:
    int find(int row) const;
};

}  // namespace zubrel::strategy
