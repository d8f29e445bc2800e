#pragma once
// The value of one column played alone: for each state between turns, the points it is
// still expected to bring under best play. Solved backwards over the states, each state's
// turn (three rolls with the holds between them) solved exactly inside it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "strategy/DiceSpace.h"
#include "strategy/RuleSet.h"

namespace zubrel::strategy {

// Which rows a column lets the player enter next.
enum class Order : std::uint8_t { Free = 0, Down = 1, Up = 2 };

// A column between turns, as far as its future depends on it.
struct ColumnState {
    std::uint16_t filled = 0;  // one bit per category entered
    int upper = 0;             // the Ones to Sixes so far, capped at the bonus threshold
    // What the Second sum still waits on, as an index (see ColumnSpace::secondSumKey).
    int key = 0;
};

// The states of a column under a rule set, their layout in a table and their moves.
class ColumnSpace {
  public:
    ColumnSpace(const RuleSet& rules, Order order);

    const RuleSet& rules() const { return rules_; }
    Order order() const { return order_; }
    std::uint16_t fullMask() const { return full_; }
    // Categories that can be entered next.
    std::uint16_t openMask(std::uint16_t filled) const;
    bool reachable(std::uint16_t filled) const { return offset_[filled] >= 0; }
    std::size_t stateCount() const { return count_; }
    // Table index of a state, -1 when the order never reaches it.
    std::int64_t index(const ColumnState& s) const;

    // The key from the Ones count, Maximum and Minimum entered (-1 where not entered).
    int secondSumKey(int ones, int maximum, int minimum) const;
    // The state of a column from its entered scores by category (-1 where not entered).
    ColumnState stateOf(std::span<const int> scoreByCategory) const;

    struct Step {
        ColumnState next;
        // Points this entry adds to the column's final total; the Second sum is added
        // in parts, each as soon as both of its factors are known.
        int reward = 0;
    };
    Step enter(const ColumnState& s, int cat, int score) const;
    // Points of a column's entered scores counted the way enter() adds them.
    int banked(std::span<const int> scoreByCategory) const;

    int keyCount(std::uint16_t filled) const;

  private:
    friend class ColumnValues;
    RuleSet rules_;
    Order order_;
    std::uint16_t full_ = 0;
    int ones_, max_, min_;
    int sumMin_, sums_;  // the face totals: lowest and how many
    std::vector<std::int64_t> offset_;
    std::size_t count_ = 0;
};

class ColumnValues {
  public:
    // Solves every state; threads 0 uses every core.
    static ColumnValues solve(const RuleSet& rules, Order order, int threads = 0);
    // A table written by save(); empty (loaded() false) when the file is missing or was
    // written for other rules.
    static ColumnValues load(const std::string& path, const RuleSet& rules, Order order);
    bool save(const std::string& path) const;

    bool loaded() const { return !values_.empty() || !packed_.empty(); }
    const ColumnSpace& space() const { return space_; }
    float value(const ColumnState& s) const;
    // The whole game's expected points from an empty column.
    float start() const { return value(ColumnState{}); }

    explicit ColumnValues(ColumnSpace space) : space_(std::move(space)) {}

  private:
    ColumnSpace space_;
    std::vector<float> values_;  // as solved
    // As the file holds them, in 1/64 points, mapped from it where the system maps files:
    // only the pages a game looks up take memory, and they are the page cache's own.
    std::span<const std::uint16_t> packed_;
    std::shared_ptr<const void> file_;  // what packed_ lies in
};

// The scores of each category for each throw of a dice space.
std::vector<std::int16_t> scoreTable(const RuleSet& rules, const DiceSpace& dice);

}  // namespace zubrel::strategy
