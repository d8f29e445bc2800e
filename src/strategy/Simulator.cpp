/*
 * Moves a whole game forward on one Position, with the dice drawn from the generator passed in.
 * newGame codes the table, playGame asks the strategy for choices and hands one to play, and total
 * adds up the columns at the end. The cell codes carry the turn's state: rolls and announcements
 * lock cells, and an entry recodes the empty ones. A refused action leaves the position untouched,
 * since play checks before it writes.
 */
#include "strategy/Simulator.h"

#include "rules/Rules.h"

namespace zubrel::strategy {
namespace {

// Row 16 adds rows 6, 9 and 15, so it has to come last. Rows 6 and 15 keep their code until
// something under them is entered, and row 9 waits for rows 0, 7 and 8 together.
void sumColumn(std::array<int, 17>& col) {
    auto sum = [&](std::initializer_list<int> rows, bool& any) {
        int s = 0;
        for (int r : rows) {
            if (hasValue(col[r])) {
                s += col[r];
                any = true;
            }
        }
        return s;
    };
    bool upper = false, lower = false, none = false;
    const int u = sum({0, 1, 2, 3, 4, 5}, upper);
    if (upper) col[6] = rules::firstSum(u);
    if (hasValue(col[0]) && hasValue(col[7]) && hasValue(col[8])) {
        col[9] = rules::secondSum(col[0], col[7], col[8]);
    }
    const int l = sum({10, 11, 12, 13, 14}, lower);
    if (lower) col[15] = l;
    col[16] = sum({6, 9, 15}, none);
}

bool onlyMarkLeft(const Position& p) {
    for (int c = 0; c < 3; ++c) {
        for (int cell : p.table[c]) {
            if (!hasValue(cell)) return false;
        }
    }
    return true;
}

}  // namespace

Position newGame(int gameType) {
    Position p;
    p.gameType = gameType;
    for (auto& col : p.table) col.fill(kCodeLocked);
    p.table[0][0] = kCodeOpen;
    p.table[1].fill(kCodeOpen);
    p.table[2][14] = kCodeOpen;
    p.table[3].fill(kCodeAnnounceable);
    return p;
}

int total(const Position& p) {
    int t = 0;
    for (const auto& col : p.table) {
        if (hasValue(col[16])) t += col[16];
    }
    return t;
}

// Type 4 ends at 4 * 13 = 52 entries and type 1 at 13; sum rows are not counted.
bool finished(const Position& p) {
    int entered = 0;
    for (int c = 0; c < 4; ++c) {
        for (int row : kEntryRows) entered += hasValue(p.table[c][row]);
    }
    return entered >= p.gameType * kCategories;
}

bool play(Position& p, const Action& a, std::mt19937& rng) {
    auto& t = p.table;
    switch (a.kind) {
        case Action::Kind::Roll: {
            bool pending = false;
            for (int cell : t[3]) pending |= cell == kCodeOpen;
            if (p.rolls >= 3 || finished(p)) return false;
            // With just the Mark column left, a second roll would lock its cells and leave nothing
            // to enter, so an announcement has to come first.
            if (p.gameType == 4 && p.rolls == 1 && !pending && onlyMarkLeft(p)) return false;
            std::uniform_int_distribution<int> face(1, 6);
            for (int i = 0; i < 5; ++i) {
                // Holds are ignored on the first roll, when all five dice are thrown.
                p.free[i] = p.rolls > 0 && a.hold[i] ? 0 : 1;
                if (p.free[i]) p.dice[i] = face(rng);
            }
            ++p.rolls;
            // Without an announcement the Mark column closes at the second roll and stays closed
            // until an entry recodes it.
            if (p.rolls == 2 && !pending) {
                for (int& cell : t[3]) {
                    if (cell == kCodeOpen || cell == kCodeAnnounceable) cell = kCodeLocked;
                }
            }
            return true;
        }
        case Action::Kind::Announce: {
            if (p.gameType != 4 || a.column != 3 || p.rolls != 1) return false;
            if (t[3][a.row] != kCodeAnnounceable) return false;
            // All four columns lock before the one cell opens, so the coming entry can go nowhere
            // else.
            for (int c = 0; c < 4; ++c) {
                for (int& cell : t[c]) {
                    if (cell == kCodeOpen || cell == kCodeAnnounceable) cell = kCodeLocked;
                }
            }
            t[3][a.row] = kCodeOpen;
            return true;
        }
        case Action::Kind::Enter: {
            if (p.rolls < 1 || a.column < 0 || a.column > 3 || t[a.column][a.row] != kCodeOpen) {
                return false;
            }
            if (p.gameType == 1 && a.column != 1) return false;
            auto& col = t[a.column];
            col[a.row] = rules::entryScore(a.row, p.dice);
            sumColumn(col);
            p.rolls = 0;
            p.dice.fill(-1);
            p.free.fill(1);
            // An entry leaves every code the next turn needs decided by what is entered
            // (this also gives back what an announcement locked).
            if (p.gameType == 4) {
                // Down opens its first empty row from the top, Up from the bottom: with categories
                // 0 and 1 entered Down opens category 2, while an empty Up opens category 12, row
                // 14.
                for (int c : {0, 2}) {
                    for (int row : kEntryRows) {
                        if (!hasValue(t[c][row])) t[c][row] = kCodeLocked;
                    }
                    const int cat = c == 0 ? 0 : kCategories - 1;
                    const int step = c == 0 ? 1 : -1;
                    for (int k = cat; k >= 0 && k < kCategories; k += step) {
                        if (!hasValue(t[c][kEntryRows[k]])) {
                            t[c][kEntryRows[k]] = kCodeOpen;
                            break;
                        }
                    }
                }
                for (int row : kEntryRows) {
                    if (!hasValue(t[3][row])) t[3][row] = kCodeAnnounceable;
                }
            }
            for (int row : kEntryRows) {
                if (!hasValue(t[1][row])) t[1][row] = kCodeOpen;
            }
            return true;
        }
    }
    return false;
}

int playGame(const Strategy& s, int gameType, std::mt19937& rng, const Pick& pick) {
    Position p = newGame(gameType);
    while (!finished(p)) {
        if (p.rolls == 0) {
            play(p, Action{}, rng);
            continue;
        }
        const std::vector<Action> options = s.choices(p);
        if (options.empty()) break;
        // This is a reference, so pick must return something that outlives its call, such as an
        // element of options.
        const Action& a = pick ? pick(options, rng) : options.front();
        if (!play(p, a, rng)) break;
    }
    return total(p);
}

}  // namespace zubrel::strategy
