// strategy_bench [GAMES]: solves the type 1 table on every core, loads the shipped one,
// plays GAMES (10000) simulated games of each type with the engine, the greedy baseline
// and the duel's good strength (the engine with slips), and times every decision the
// engine makes.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "strategy/Opponent.h"
#include "strategy/Simulator.h"

using namespace zubrel::strategy;
using Clock = std::chrono::steady_clock;

namespace {

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// The figures of one series of games. totals holds one entry per game, at the game's own number,
// so its order doesn't depend on which thread played what.
struct Run {
    std::vector<double> totals;
    // By entries left at a turn's start: the sum of (final total - the estimate then).
    std::vector<double> shortfall = std::vector<double>(53, 0.0);
    double startEstimate = 0;
};

// Plays `games` games on every core; game i uses seed i, so runs repeat.
Run playMany(const Strategy& s, int type, int games, bool estimate,
             Strength strength = Strength::Best) {
    Run run;
    run.totals.resize(static_cast<std::size_t>(games));
    run.startEstimate = s.expectedAtTurnStart(newGame(type));
    std::atomic<int> next{0};
    std::mutex m;
    auto work = [&] {
        std::vector<double> shortfall(53, 0.0);
        for (int i; (i = next.fetch_add(1)) < games;) {
            // The seed depends on the game number and type alone, not on the thread; the unsigned
            // multiplication wraps, which is well defined.
            std::mt19937 rng(static_cast<unsigned>(i) * 2654435761u + type);
            Position p = newGame(type);
            std::vector<std::pair<int, double>> estimates;
            // Must not exceed 52, the last index of the 53 shortfall slots.
            int left = type * kCategories;
            while (!finished(p)) {
                // No roll made yet means a turn is starting: this is the one point per turn where
                // the estimate is taken, and the empty action then makes the roll, with no
                // decision to ask for.
                if (p.rolls == 0) {
                    if (estimate) estimates.emplace_back(left--, s.expectedAtTurnStart(p));
                    play(p, Action{}, rng);
                    continue;
                }
                const std::vector<Action> c = s.choices(p);
                if (c.empty() || !play(p, opponentPick(strength, c, rng), rng)) break;
            }
            run.totals[static_cast<std::size_t>(i)] = total(p);
            // The estimates wait until here because the final total is known only once the game
            // has ended.
            for (auto [l, e] : estimates) shortfall[l] += total(p) - e;
        }
        std::lock_guard lock(m);
        for (int l = 0; l <= 52; ++l) run.shortfall[l] += shortfall[l];
    };
    std::vector<std::thread> pool;
    // hardware_concurrency may return 0 when the count is unknown; one worker must still run.
    const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned t = 0; t < n; ++t) pool.emplace_back(work);
    // The workers hold references to this function's locals, so all must finish before it returns.
    for (auto& t : pool) t.join();
    return run;
}

// Prints the mean with the sample deviation (n - 1) and the half width of its 95% interval: a
// deviation of 200 over 10000 games gives 1.96 * 200 / 100 = 3.92.
void report(const char* name, const Run& r) {
    double sum = 0, sq = 0;
    for (double v : r.totals) sum += v;
    const double mean = sum / r.totals.size();
    for (double v : r.totals) sq += (v - mean) * (v - mean);
    const double sd = std::sqrt(sq / (r.totals.size() - 1));
    std::printf("%-24s mean %8.2f  sd %6.2f  (+-%.2f at 95%%)  over %zu games\n", name, mean, sd,
                1.96 * sd / std::sqrt(r.totals.size()), r.totals.size());
}

// Takes the times by value because it sorts them; of 1000 times the p99 is the one at index 990.
void decisions(const char* name, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("%-24s decisions %zu  mean %.3f ms  p99 %.3f ms  max %.3f ms\n", name, ms.size(),
                sum / ms.size(), ms[ms.size() * 99 / 100], ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 10000;
    const RuleSet rules = RuleSet::game();
    std::printf("cores: %u\n", std::thread::hardware_concurrency());

    auto t0 = Clock::now();
    const ColumnValues solved = ColumnValues::solve(rules, Order::Free);
    std::printf("type 1 table solved: %zu states in %.2f s, best play expects %.3f\n",
                solved.space().stateCount(), since(t0), solved.start());
    t0 = Clock::now();
    const ColumnValues loaded = ColumnValues::load(ZUBREL_OPTIONAL_VALUES, rules, Order::Free);
    std::printf("type 1 table loaded: %s in %.3f s (%.3f expected)\n",
                loaded.loaded() ? "yes" : "NO", since(t0), loaded.start());
    t0 = Clock::now();
    // The engine plays from the table solved above; the loaded one serves only for the timing and
    // the comparison of its expectation.
    const auto tables = ColumnTables::make(solved);
    std::printf("Down and Up tables solved in %.3f s (alone: %.2f and %.2f expected)\n", since(t0),
                tables->down.start(), tables->up.start());

    const Strategy engine(tables);
    const Strategy greedy = Strategy::greedy();
    for (int type : {1, 4}) {
        const Run e = playMany(engine, type, games, true);
        const Run g = playMany(greedy, type, games, false);
        const Run good = playMany(engine, type, games, false, Strength::Good);
        std::printf("-- type %d (engine's own estimate at the start: %.2f)\n", type,
                    e.startEstimate);
        report(type == 1 ? "engine (best play)" : "engine", e);
        report("greedy", g);
        report("good (duel)", good);
        if (type == 4) {
            std::printf("estimate short by, per entry left:");
            for (int l : {52, 40, 26, 13, 4, 1}) {
                // Mean per game, then per entry left: a sum of 52000 over 10000 games at 52 left
                // prints 0.10. Positive means the games ended above the estimate.
                std::printf("  %d left %.2f", l, e.shortfall[l] / games / l);
            }
            std::printf("\n");
        }
    }
    // Decision times on one thread, nothing else of this program running beside it.
    for (int type : {1, 4}) {
        std::vector<double> ms;
        std::mt19937 rng(99);
        for (int g = 0; g < 200; ++g) {
            Position p = newGame(type);
            while (!finished(p)) {
                if (p.rolls == 0) {
                    play(p, Action{}, rng);
                    continue;
                }
                // Only the listing of the choices is timed; playing the chosen one, with its dice,
                // stays outside the clock.
                const auto t = Clock::now();
                const std::vector<Action> c = engine.choices(p);
                ms.push_back(since(t) * 1000);
                if (c.empty() || !play(p, c.front(), rng)) break;
            }
        }
        decisions(type == 1 ? "type 1 engine" : "type 4 engine", ms);
    }
    return 0;
}
