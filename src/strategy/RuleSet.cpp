/*
 * Finds the category of a table row by linear search, with -1 for a row not found, and fills the
 * game's bonus and threshold from the rules constants.
 */
#include "strategy/RuleSet.h"

#include "rules/Rules.h"

namespace zubrel::strategy {

int categoryOfRow(int row) {
    for (int c = 0; c < kCategories; ++c) {
        if (kEntryRows[c] == row) return c;
    }
    return -1;
}

RuleSet RuleSet::game() {
    RuleSet r;
    r.bonusThreshold = rules::kFirstSumThreshold;
    r.bonus = rules::kFirstSumBonus;
    return r;
}

int RuleSet::find(int row) const {
    for (int c = 0; c < categories(); ++c) {
        if (rows[c] == row) return c;
    }
    return -1;
}

}  // namespace zubrel::strategy
