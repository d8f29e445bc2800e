/*
 * Checks the column solver against an independent search that is slow but simple, and checks that
 * solved values survive a trip through a file. The search goes from a table to each throw, from a
 * throw to each entry or hold, and back to a table with one more row filled, until the full column
 * is scored. It remembers finished tables and, within a turn, finished throws. Dice, faces and
 * rows are kept few because it tries every ordered throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "rules/Rules.h"
#include "strategy/ColumnValues.h"

namespace zubrel::strategy {
namespace {

// Binary mode keeps the bytes as they are, so two files can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Best play by plain search: every ordered throw, every hold of die positions, the
// column's real total at the end. Nothing of the solver's state folding is used.
class BruteForce {
  public:
    BruteForce(const RuleSet& r, Order order) : r_(r), order_(order) {}

    // An entry of -1 marks an open row; the entries follow the order of the rule set's rows, not
    // the row numbers.
    double start() { return game(std::vector<int>(r_.rows.size(), -1)); }

  private:
    using Dice = std::vector<int>;
    // One turn's values after each roll, by the dice in order and the rolls left.
    using Turn = std::map<std::pair<Dice, int>, double>;

    // The expected final total from this table on, at the start of a turn. Points count only in
    // the full column, so a bonus or the second sum is weighed by what it adds at the end.
    double game(const std::vector<int>& table) {
        if (auto it = games_.find(table); it != games_.end()) return it->second;
        bool full = true;
        for (int v : table) full &= v >= 0;
        double value = 0;
        if (full) {
            value = finalTotal(table);
        } else {
            // Lives for one table only: the same dice with the same rolls left are worth something
            // else once other rows are open.
            Turn turn;
            Dice dice(r_.dice);
            value = meanOverThrows(
                dice, 0, [&](const Dice& d) { return afterRoll(table, d, r_.rolls - 1, turn); });
        }
        games_.emplace(table, value);
        return value;
    }

    // The best of entering the dice now or holding some and rolling on. `left` is the rolls still
    // to come: with three rolls a turn, the first throw arrives here with 2.
    double afterRoll(const std::vector<int>& table, const Dice& dice, int left, Turn& turn) {
        if (auto it = turn.find({dice, left}); it != turn.end()) return it->second;
        // Lower than a real total, so it is replaced at once: a table that is not full has at
        // least one row that the order allows.
        double best = -1e9;
        for (std::size_t c = 0; c < table.size(); ++c) {
            if (table[c] >= 0 || !allowed(table, c)) continue;
            std::vector<int> next = table;
            // The score must not be negative, because game() takes an entry below 0 for an open
            // row.
            next[c] = rules::entryScore(r_.rows[c], dice);
            best = std::max(best, game(next));
        }
        // Each bit of `hold` keeps one die. With three dice, hold 5 on 1 2 3 keeps 1 and 3, and
        // the last place is thrown again. Hold 0 throws them all.
        for (int hold = 0; left > 0 && hold < (1 << r_.dice); ++hold) {
            Dice d;
            for (int i = 0; i < r_.dice; ++i) {
                if (hold >> i & 1) d.push_back(dice[i]);
            }
            const int kept = static_cast<int>(d.size());
            // The kept dice stand in front and the new places behind them are filled by the throw.
            // This is a copy, as the caller's dice are still needed for the key below.
            d.resize(r_.dice);
            best = std::max(best, meanOverThrows(d, kept, [&](const Dice& nd) {
                                return afterRoll(table, nd, left - 1, turn);
                            }));
        }
        turn.emplace(std::pair{dice, left}, best);
        return best;
    }

    // Down fills the first row left, Up the last one left.
    bool allowed(const std::vector<int>& table, std::size_t c) const {
        if (order_ == Order::Free) return true;
        for (std::size_t i = 0; i < table.size(); ++i) {
            // With rows 0 to 3 and only row 0 filled, Down allows row 1, and Up allows row 3.
            const bool before = order_ == Order::Down ? i < c : i > c;
            if (before && table[i] < 0) return false;
        }
        return true;
    }

    // The mean of f over every way the dice from position `from` on can fall.
    double meanOverThrows(Dice& dice, int from, const std::function<double(const Dice&)>& f) {
        // Nothing left to throw: one way to fall, so the mean is f itself. This is also how
        // holding all the dice ends.
        if (from == r_.dice) return f(dice);
        double sum = 0;
        for (int face = 1; face <= r_.faces; ++face) {
            dice[from] = face;
            sum += meanOverThrows(dice, from + 1, f);
        }
        // Dividing at each die gives all throws the same weight: two dice with three faces make
        // nine throws of 1/9 each.
        return sum / r_.faces;
    }

    double finalTotal(const std::vector<int>& table) const {
        // The second sum needs three rows at once, so they are set aside here; a row the rule set
        // leaves out counts as 0.
        int upper = 0, total = 0, ones = 0, maximum = 0, minimum = 0;
        for (std::size_t c = 0; c < table.size(); ++c) {
            const int row = r_.rows[c];
            if (row <= 5) upper += table[c];
            if (row == 0) ones = table[c];
            if (row == 7) maximum = table[c];
            if (row == 8) minimum = table[c];
            if (row >= 10) total += table[c];
        }
        // The threshold itself earns the bonus: with threshold 8 and bonus 5, an upper sum of 8
        // counts 13 and one of 7 stays 7.
        total += upper >= r_.bonusThreshold ? upper + r_.bonus : upper;
        return total + rules::secondSum(ones, maximum, minimum);
    }

    RuleSet r_;
    Order order_;
    // Filled for one rule set and one order, so a search for other rules or another order needs a
    // new object.
    std::map<std::vector<int>, double> games_;
};

TEST(SolverTest, MatchesPlainSearchOnSmallRules) {
    struct Case {
        const char* what;
        RuleSet rules;
    };
    auto rules = [](int dice, int faces, int rolls, std::vector<int> rows, int threshold,
                    int bonus) {
        RuleSet r;
        r.dice = dice;
        r.faces = faces;
        r.rolls = rolls;
        r.rows = std::move(rows);
        r.bonusThreshold = threshold;
        r.bonus = bonus;
        return r;
    };
    const Case cases[] = {
        // The Second sum's factors in every order, and a bonus in reach.
        {"ones, twos, threes, maximum, minimum", rules(2, 3, 3, {0, 1, 2, 7, 8}, 8, 5)},
        {"three dice, two rolls, tris", rules(3, 3, 2, {0, 7, 8, 10}, 2, 7)},
        {"a bonus that needs the right rows", rules(3, 3, 3, {1, 2, 10}, 9, 20)},
    };
    for (const Case& c : cases) {
        for (Order order : {Order::Free, Order::Down, Order::Up}) {
            const double want = BruteForce(c.rules, order).start();
            const ColumnValues solved = ColumnValues::solve(c.rules, order, 2);
            EXPECT_NEAR(solved.start(), want, 1e-3) << c.what << ", order " << int(order);
        }
    }
}

TEST(SolverTest, FileKeepsValuesAndRefusesOtherRules) {
    RuleSet small;
    small.dice = 2;
    small.faces = 4;
    small.rows = {0, 1, 7, 8};
    small.bonusThreshold = 5;
    const ColumnValues solved = ColumnValues::solve(small, Order::Free, 1);
    const std::string path = ::testing::TempDir() + "/values.bin";
    ASSERT_TRUE(solved.save(path));

    const ColumnValues back = ColumnValues::load(path, small, Order::Free);
    ASSERT_TRUE(back.loaded());
    // The file may round the values, so the start may move by up to 1/64.
    EXPECT_NEAR(back.start(), solved.start(), 1.0 / 64);
    // a loaded table is kept as read: written again, it is the same file
    const std::string again = path + ".again";
    ASSERT_TRUE(back.save(again));
    EXPECT_EQ(readAll(again), readAll(path));

    // Only the bonus differs, and that alone must be enough to refuse the file.
    RuleSet other = small;
    other.bonus = 31;
    EXPECT_FALSE(ColumnValues::load(path, other, Order::Free).loaded());
    EXPECT_FALSE(ColumnValues::load(path, small, Order::Down).loaded());
    EXPECT_FALSE(ColumnValues::load(path + ".missing", small, Order::Free).loaded());
    // One byte short must count as not loaded. This comes last because it spoils the file the
    // checks above read.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
    EXPECT_FALSE(ColumnValues::load(path, small, Order::Free).loaded());
}

}  // namespace
}  // namespace zubrel::strategy
