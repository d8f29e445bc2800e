/*
 * Finds the moves of a finished game that cost the most expected points. For each move the
 * strategy is asked again for its choices in the position before it, the player's choice is looked
 * up among them, and the gap to the first one, taken as the best, is the loss.
 */
#include "strategy/Review.h"

#include <algorithm>

#include "strategy/Simulator.h"

namespace zubrel::strategy {
namespace {

// The faces kept, as a sorted list: two holds of equal faces are the same choice.
std::vector<int> kept(const Position& p, const Action& a) {
    std::vector<int> faces;
    for (int i = 0; i < 5; ++i) {
        if (a.hold[i]) faces.push_back(p.dice[i]);
    }
    std::sort(faces.begin(), faces.end());
    return faces;
}

bool sameChoice(const Position& p, const Action& a, const Action& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == Action::Kind::Roll) return kept(p, a) == kept(p, b);
    return a.column == b.column && a.row == b.row;
}

}  // namespace

GameReview reviewGame(const Strategy& s, int gameType, const std::vector<Move>& moves,
                      std::size_t keep) {
    GameReview r;
    r.bestFromStart = s.expectedAtTurnStart(newGame(gameType));
    for (const Move& m : moves) {
        const std::vector<Action> choices = s.choices(m.before);
        if (choices.empty()) continue;
        double chosen = 0;
        bool found = false;
        for (const Action& a : choices) {
            if (sameChoice(m.before, a, m.chosen)) {
                chosen = a.expected;
                found = true;
                break;
            }
        }
        // Keeping every die only wastes a roll: it is worth what entering the best is.
        if (!found && m.chosen.kind == Action::Kind::Roll && kept(m.before, m.chosen).size() == 5) {
            // With the choices ordered best first, the first entry found is the best one.
            for (const Action& a : choices) {
                if (a.kind == Action::Kind::Enter) {
                    chosen = a.expected;
                    found = true;
                    break;
                }
            }
        }
        // A move that matches no choice has no value to compare, so it is left out instead of
        // being counted as a loss.
        if (!found) continue;
        const double lost = choices.front().expected - chosen;
        // Drops the best moves themselves and differences that are mere floating-point noise.
        if (lost <= 1e-6) continue;
        r.costliest.push_back({m, choices.front(), chosen, lost});
    }
    // Stable, so equally costly moves stay in the order they were played.
    std::stable_sort(r.costliest.begin(), r.costliest.end(),
                     [](const CostlyMove& a, const CostlyMove& b) { return a.lost > b.lost; });
    if (r.costliest.size() > keep) r.costliest.resize(keep);
    return r;
}

}  // namespace zubrel::strategy
