/*
 * Puts an expected final total on each choice of the current turn. plan reduces the table to a
 * base value and, for each usable cell, the change each score would bring. finals and back carry
 * those changes from the last roll towards the present one, over the throws and keeps of
 * DiceSpace. choices adds the base and sorts; expectedAtTurnStart goes back further, to before the
 * first roll. Without column tables the same path ranks by this turn's score alone.
 */
#include "strategy/Strategy.h"

#include <algorithm>
#include <utility>

#include "rules/Rules.h"

namespace zubrel::strategy {
namespace {

constexpr int kScoreWidth = 81;  // entry scores run from 0 to 80

}  // namespace

std::array<int, kCategories> columnScores(const TableCells& t, int column) {
    std::array<int, kCategories> s{};
    for (int c = 0; c < kCategories; ++c) {
        const int cell = t[column][kEntryRows[c]];
        s[c] = hasValue(cell) ? cell : -1;
    }
    return s;
}

std::shared_ptr<const ColumnTables> ColumnTables::make(ColumnValues optional) {
    const RuleSet rules = RuleSet::game();
    // The three fields share one type, so tables given in another order than down, optional, up
    // would still compile.
    return std::make_shared<const ColumnTables>(
        ColumnTables{ColumnValues::solve(rules, Order::Down, 1), std::move(optional),
                     ColumnValues::solve(rules, Order::Up, 1)});
}

// delta is indexed by score and measured against base. Say 50 points are banked and the column is
// worth 200 more: a score that brings 24 and leaves 180 has a delta of 24 + 180 - 200 = 4, for a
// total of 254.
struct Strategy::Plan {
    struct Cell {
        int column = 0, cat = 0;
        std::array<float, kScoreWidth> delta{};
    };
    double base = 0;  // points entered plus what the columns are still worth
    std::vector<Cell> open;
    std::vector<Cell> announceable;
    bool pending = false;
};

// Members initialise in the order they are declared, so dice_ must stay declared before scores_,
// which reads it.
Strategy::Strategy(std::shared_ptr<const ColumnTables> tables)
    : dice_(std::make_shared<const DiceSpace>(rules_)),
      scores_(std::make_shared<const std::vector<std::int16_t>>(scoreTable(rules_, *dice_))),
      tables_(std::move(tables)) {}

Strategy Strategy::greedy() {
    return Strategy(nullptr);
}

Strategy::Plan Strategy::plan(const Position& p) const {
    Plan plan;
    for (int col = 0; col < 4; ++col) {
        if (p.gameType == 1 && col != 1) continue;
        const std::array<int, kCategories> scores = columnScores(p.table, col);
        const ColumnState st = space_.stateOf(scores);
        const ColumnValues* values = nullptr;
        if (tables_) {
            values = col == 0 ? &tables_->down : col == 2 ? &tables_->up : &tables_->optional;
        }
        const float now = values ? values->value(st) : 0.0f;
        plan.base += space_.banked(scores) + now;
        for (int cat = 0; cat < kCategories; ++cat) {
            const int cell = p.table[col][kEntryRows[cat]];
            const bool open = cell == kCodeOpen;
            if (!open && !(col == 3 && cell == kCodeAnnounceable)) continue;
            Plan::Cell c{col, cat, {}};
            for (int s = 0; s < kScoreWidth; ++s) {
                if (!values) {
                    c.delta[s] = static_cast<float>(s);
                    continue;
                }
                const ColumnSpace::Step step = space_.enter(st, cat, s);
                c.delta[s] = static_cast<float>(step.reward) + values->value(step.next) - now;
            }
            // An open cell in column 3 means an announcement was made, which rules out another
            // this turn.
            if (open && col == 3) plan.pending = true;
            (open ? plan.open : plan.announceable).push_back(c);
        }
    }
    return plan;
}

namespace {

// The values after the last roll: the best entry of each throw among the cells.
template <class Cells>
void finals(const Cells& cells, const std::vector<std::int16_t>& scores, int throws,
            std::vector<float>& out) {
    out.assign(static_cast<std::size_t>(throws), -1e30f);
    for (int t = 0; t < throws; ++t) {
        const std::int16_t* row = &scores[static_cast<std::size_t>(t * kCategories)];
        for (const auto& c : cells) out[t] = std::max(out[t], c.delta[row[c.cat]]);
    }
}

// From the values after roll `to` back to those after roll `from` (holds chosen best).
void back(const DiceSpace& dice, std::vector<float>& after, int from, int to,
          std::vector<float>& keep) {
    // Each pass steps back one roll: throw values become keep values, then each throw takes its
    // best keep. With to = 3, from = 1 makes two passes and from = 3 none, leaving after as it
    // was.
    keep.resize(static_cast<std::size_t>(dice.keeps()));
    for (int r = to - 1; r >= from; --r) {
        dice.keepValues(after, keep);
        dice.bestKeeps(keep, after);
    }
}

// A keep counts faces, not dice, so it has to be matched to positions. For 6 6 6 2 1 with only the
// third die held and a keep of two sixes, the first pass takes the third die and the second pass
// the first.
std::array<bool, 5> holdFor(const DiceSpace& dice, int keep, const Position& p) {
    Counts left = dice.counts(keep);
    std::array<bool, 5> hold{};
    // Dice already held first, so that the advice moves as few dice as it can.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 5; ++i) {
            const bool held = p.free[i] == 0;
            if (hold[i] || held != (pass == 0)) continue;
            const int f = p.dice[i] - 1;
            if (f >= 0 && f < 6 && left[f] > 0) {
                --left[f];
                hold[i] = true;
            }
        }
    }
    return hold;
}

}  // namespace

std::vector<Action> Strategy::choices(const Position& p) const {
    std::vector<Action> out;
    if (p.rolls < 1) return out;
    const Plan pl = plan(p);
    if (pl.open.empty() && pl.announceable.empty()) return out;
    const int t = dice_->throwOf(p.dice);
    if (t < 0) return out;
    const DiceSpace& dice = *dice_;
    const std::int16_t* row = &(*scores_)[static_cast<std::size_t>(t * kCategories)];
    const int rolls = rules_.rolls;
    for (const auto& c : pl.open) {
        Action a;
        a.kind = Action::Kind::Enter;
        a.column = c.column;
        a.row = kEntryRows[c.cat];
        a.expected = pl.base + c.delta[row[c.cat]];
        out.push_back(a);
    }
    std::vector<float> after, keep;
    if (p.rolls == 1 && !pl.pending) {
        // Each cell is valued alone, because announcing it closes the others.
        for (const auto& c : pl.announceable) {
            finals(std::array{c}, *scores_, dice.throws(), after);
            back(dice, after, 2, rolls, keep);
            dice.keepValues(after, keep);
            float best = -1e30f;
            for (int k : dice.subsets(t)) best = std::max(best, keep[k]);
            Action a;
            a.kind = Action::Kind::Announce;
            a.column = c.column;
            a.row = kEntryRows[c.cat];
            a.expected = pl.base + best;
            out.push_back(a);
        }
    }
    // Announceable cells are left out, as the second roll closes them. After roll 1 the values go
    // back from roll 3 to roll 2; after roll 2 no step back is needed.
    if (p.rolls < rolls && !pl.open.empty()) {
        finals(pl.open, *scores_, dice.throws(), after);
        back(dice, after, p.rolls + 1, rolls, keep);
        dice.keepValues(after, keep);
        for (int k : dice.subsets(t)) {
            if (k == t) continue;  // keeping every die only wastes a roll
            Action a;
            a.kind = Action::Kind::Roll;
            a.hold = holdFor(dice, k, p);
            a.expected = pl.base + keep[k];
            out.push_back(a);
        }
    }
    // Ties keep the order of insertion: entries, then announcements, then rolls.
    std::stable_sort(out.begin(), out.end(),
                     [](const Action& a, const Action& b) { return a.expected > b.expected; });
    return out;
}

double Strategy::expectedAtTurnStart(const Position& p) const {
    const Plan pl = plan(p);
    if (pl.open.empty() && pl.announceable.empty()) return pl.base;
    const DiceSpace& dice = *dice_;
    const int throws = dice.throws();
    std::vector<float> first(static_cast<std::size_t>(throws), -1e30f), after, keep;
    if (!pl.open.empty()) {
        finals(pl.open, *scores_, throws, first);
        back(dice, first, 1, rules_.rolls, keep);
    }
    if (!pl.pending) {
        for (const auto& c : pl.announceable) {
            finals(std::array{c}, *scores_, throws, after);
            back(dice, after, 1, rules_.rolls, keep);
            // The choice to announce is made after seeing the first throw, so the better way is
            // taken throw by throw, before averaging.
            for (int i = 0; i < throws; ++i) first[i] = std::max(first[i], after[i]);
        }
    }
    keep.resize(static_cast<std::size_t>(dice.keeps()));
    dice.keepValues(first, keep);
    return pl.base + keep[dice.empty()];
}

}  // namespace zubrel::strategy
