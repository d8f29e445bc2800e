/*
 * Checks the move chooser against positions solved by hand, against its own promised averages over
 * simulated games, and against the simulator's rules. The best and the greedy strategies get the
 * same positions, so a case can show where looking ahead changes the move. The best strategy works
 * from one shared set of tables, built on first use, and the random generators have fixed seeds,
 * so every run draws the same numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "rules/Rules.h"
#include "strategy/Simulator.h"

namespace zubrel::strategy {
namespace {

// The game's Optional values, solved at build time; Down and Up are solved here.
const std::shared_ptr<const ColumnTables>& tables() {
    // A function-local static: the values are loaded on the first call and shared by the later
    // ones.
    static const std::shared_ptr<const ColumnTables> t = [] {
        const ColumnValues optional =
            ColumnValues::load(ZUBREL_OPTIONAL_VALUES, RuleSet::game(), Order::Free);
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. After
        // a failed load the tables are still made, and the test calling first is marked failed.
        EXPECT_TRUE(optional.loaded()) << ZUBREL_OPTIONAL_VALUES;
        return ColumnTables::make(optional);
    }();
    return t;
}

// Every entry row of the column crossed out (0) except the rows given.
void fillColumnBut(Position& p, int column, std::initializer_list<int> openRows) {
    for (int row : kEntryRows) p.table[column][row] = 0;
    for (int row : openRows) p.table[column][row] = kCodeOpen;
}

// Column and row count for entries and announcements, hold for rolls; same() ignores the part that
// does not apply.
struct Expect {
    Action::Kind kind;
    int column = -1, row = -1;
    std::array<bool, 5> hold{};
};

bool same(const Action& a, const Expect& e) {
    if (a.kind != e.kind) return false;
    if (a.kind == Action::Kind::Roll) return a.hold == e.hold;
    return a.column == e.column && a.row == e.row;
}

TEST(StrategyTest, HandCheckedPositions) {
    struct Case {
        const char* what;
        std::function<Position()> position;
        Expect best;
        Expect greedy;
    };
    using K = Action::Kind;
    const Case cases[] = {
        {"bonus chase: Sixes 18 reach 60 and its bonus, Tris 28 would not",
         [] {
             Position p = newGame(1);
             fillColumnBut(p, 1, {5, 10});
             // 3 + 6 + 9 + 12 + 12 = 42, so the 18 of three sixes lands exactly on 60. Greedy
             // looks at the points of this move and takes the 28.
             p.table[1][0] = 3, p.table[1][1] = 6, p.table[1][2] = 9, p.table[1][3] = 12;
             p.table[1][4] = 12;
             p.dice = {6, 5, 6, 5, 6};
             p.rolls = 3;
             return p;
         },
         {K::Enter, 1, 5},
         {K::Enter, 1, 10}},
        {"Zubrel chase: three ones kept over a pair of sixes",
         [] {
             Position p = newGame(1);
             fillColumnBut(p, 1, {14});
             p.dice = {1, 6, 1, 6, 1};
             p.rolls = 1;
             return p;
         },
         {K::Roll, -1, -1, {true, false, true, false, true}},
         {K::Roll, -1, -1, {true, false, true, false, true}}},
        {"announcement: four threes announced for the Mark Poker",
         [] {
             Position p = newGame(4);
             fillColumnBut(p, 0, {});
             fillColumnBut(p, 1, {0});
             fillColumnBut(p, 2, {});
             // Every row of the column gets the code first, then the loop closes eight of them;
             // row 13, the expected announcement, stays announceable.
             p.table[3].fill(kCodeAnnounceable);
             for (int row : {0, 1, 2, 3, 4, 5, 7, 8}) p.table[3][row] = 0;
             p.dice = {3, 3, 1, 3, 3};
             p.rolls = 1;
             return p;
         },
         {K::Announce, 3, 13},
         {K::Announce, 3, 13}},
    };
    const Strategy best(tables());
    const Strategy greedy = Strategy::greedy();
    for (const Case& c : cases) {
        // The position is built anew for each strategy, so neither sees what the other was given.
        const std::vector<Action> b = best.choices(c.position());
        const std::vector<Action> g = greedy.choices(c.position());
        // Two choices are needed because b[1] is read below, to check that the list starts with
        // the higher expected value.
        ASSERT_GE(b.size(), 2u) << c.what;
        ASSERT_FALSE(g.empty()) << c.what;
        EXPECT_TRUE(same(b[0], c.best)) << c.what;
        EXPECT_TRUE(same(g[0], c.greedy)) << c.what << " (greedy)";
        EXPECT_GE(b[0].expected, b[1].expected) << c.what;
    }
}

TEST(StrategyTest, LastTurnValuesAreExact) {
    // Only Zubrel left, 1 6 1 6 1 after the first roll: keeping the ones, each of the
    // two other dice comes up 1 within two rolls with chance 11/36.
    Position p = newGame(1);
    fillColumnBut(p, 1, {14});
    p.dice = {1, 6, 1, 6, 1};
    p.rolls = 1;
    const std::vector<Action> c = Strategy(tables()).choices(p);
    ASSERT_FALSE(c.empty());
    // A die misses twice with chance 25/36, so it hits with 11/36. Both dice must hit: 55 *
    // (11/36)^2 is about 5.135.
    EXPECT_NEAR(c[0].expected, 55 * std::pow(11.0 / 36, 2), 1e-3);
    // Entered now it scores nothing: the table's total stays 0.
    const auto cross = std::find_if(c.begin(), c.end(),
                                    [](const Action& a) { return a.kind == Action::Kind::Enter; });
    ASSERT_NE(cross, c.end());
    EXPECT_NEAR(cross->expected, 0, 1e-6);
}

TEST(StrategyTest, PlayedGamesScoreWhatTheValuesPromise) {
    const Strategy best(tables());
    const double promised = best.expectedAtTurnStart(newGame(1));
    // The value of an empty game as the strategy computes it must agree with the start value held
    // in the loaded table.
    EXPECT_NEAR(promised, tables()->optional.start(), 0.05);
    std::mt19937 rng(7);
    const int games = 400;
    double sum = 0, greedySum = 0;
    for (int i = 0; i < games; ++i) sum += playGame(best, 1, rng);
    for (int i = 0; i < games; ++i) greedySum += playGame(Strategy::greedy(), 1, rng);
    // Type 1 totals spread by about 52 points: the mean of 400 games lands within three
    // of its standard errors.
    EXPECT_NEAR(sum / games, promised, 8.0);
    EXPECT_LT(greedySum / games, promised - 30);
}

TEST(StrategyTest, EveryChoiceIsOneTheRulesAllow) {
    // Whole type 4 games: every choice the engine offers, the simulator plays.
    const Strategy best(tables());
    std::mt19937 rng(3);
    for (int game = 0; game < 3; ++game) {
        Position p = newGame(4);
        int moves = 0;
        // The move limit ends a game that makes no progress; the check for a finished game after
        // the loop then fails.
        while (!finished(p) && moves < 400) {
            // A turn opens with a plain roll, since choices are asked for only once dice have been
            // thrown.
            if (p.rolls == 0) {
                ASSERT_TRUE(play(p, Action{}, rng));
                continue;
            }
            const std::vector<Action> c = best.choices(p);
            ASSERT_FALSE(c.empty());
            for (const Action& a : c) {
                // Position and generator are both copied, so trying out a choice disturbs neither
                // the game nor its later dice.
                Position copy = p;
                std::mt19937 r2 = rng;
                EXPECT_TRUE(play(copy, a, r2));
            }
            ASSERT_TRUE(play(p, c.front(), rng));
            ++moves;
        }
        EXPECT_TRUE(finished(p));
        EXPECT_GT(total(p), 0);
    }
}

}  // namespace
}  // namespace zubrel::strategy
