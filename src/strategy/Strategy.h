#pragma once
// The decisions of a turn: which dice to keep, which cell to enter, whether and what to
// announce, each with the game's expected final total. One turn is solved exactly; the
// turns after it are valued by each column's solitaire values (exact for a type 1 game).
#include <array>
#include <memory>
#include <vector>

#include "strategy/ColumnValues.h"
#include "strategy/DiceSpace.h"

namespace zubrel::strategy {

using TableCells = std::array<std::array<int, 17>, 4>;

// What the strategy sees of a game: the table with its codes, the dice and the turn.
struct Position {
    int gameType = 4;
    TableCells table{};
    std::array<int, 5> dice{-1, -1, -1, -1, -1};
    std::array<int, 5> free{1, 1, 1, 1, 1};
    int rolls = 0;
};

struct Action {
    enum class Kind { Roll, Enter, Announce };
    Kind kind = Kind::Roll;
    std::array<bool, 5> hold{};  // Roll: the dice kept
    int column = -1, row = -1;   // Enter, Announce
    // The game's expected final total when this is chosen and best play follows.
    double expected = 0;
};

// Solitaire values of the four columns (Down, Optional, Up and, as an estimate, Mark).
struct ColumnTables {
    ColumnValues down, optional, up;
    // All three solved; the Optional one (the long solve) from a file when it has one.
    // Taken by value: a loaded table is moved in, never held twice.
    static std::shared_ptr<const ColumnTables> make(ColumnValues optional);
};

class Strategy {
  public:
    // Best play by the column values.
    explicit Strategy(std::shared_ptr<const ColumnTables> tables);
    // The baseline: every choice for the highest score this turn can enter.
    static Strategy greedy();

    // Every choice open now, best first; empty when there is none (no roll made yet, or
    // the game is over).
    std::vector<Action> choices(const Position& p) const;
    // The expected final total before this turn's first roll.
    double expectedAtTurnStart(const Position& p) const;
    bool isGreedy() const { return !tables_; }

  private:
    struct Plan;
    Plan plan(const Position& p) const;
    RuleSet rules_ = RuleSet::game();
    ColumnSpace space_{rules_, Order::Free};
    std::shared_ptr<const DiceSpace> dice_;
    std::shared_ptr<const std::vector<std::int16_t>> scores_;
    std::shared_ptr<const ColumnTables> tables_;
};

// Each column's entered scores by category (-1 where not entered).
std::array<int, kCategories> columnScores(const TableCells& t, int column);

}  // namespace zubrel::strategy
