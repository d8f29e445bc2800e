/*
 * Numbers the multisets of dice and precomputes the links between them, so that a roll can be
 * evaluated by table lookups. The constructor builds the tables in dependent steps: the keeps,
 * their codes, the links to one die more, then the subsets and chances of each throw. keepValues()
 * and bestKeeps() then alternate, one pair for each roll stepped back. Full throws come first, so
 * a throw's index is also its index as a keep.
 */
#include "strategy/DiceSpace.h"

#include <algorithm>
#include <stdexcept>

namespace zubrel::strategy {

DiceSpace::DiceSpace(const RuleSet& rules) : dice_(rules.dice), faces_(rules.faces) {
    if (dice_ < 1 || dice_ > 5 || faces_ < 1 || faces_ > 6) {
        throw std::invalid_argument("dice space out of range");
    }
    int codes = 1;
    // A code has one digit per face in base dice_ + 1, so five dice with six faces need 6^6 =
    // 46656 places; those with too many dice stay -1.
    for (int f = 0; f < faces_; ++f) codes *= dice_ + 1;
    byCode_.assign(static_cast<std::size_t>(codes), -1);
    // Every multiset of at most dice_ dice, the full ones first.
    std::vector<Keep> full, partial;
    Counts c{};
    auto walk = [&](auto&& self, int face, int left) -> void {
        if (face == faces_) {
            Keep k;
            k.counts = c;
            k.size = dice_ - left;
            (left == 0 ? full : partial).push_back(k);
            return;
        }
        for (int n = 0; n <= left; ++n) {
            c[face] = static_cast<std::uint8_t>(n);
            self(self, face + 1, left - n);
        }
        c[face] = 0;
    };
    walk(walk, 0, dice_);
    throws_ = static_cast<int>(full.size());
    keeps_ = std::move(full);
    keeps_.insert(keeps_.end(), partial.begin(), partial.end());
    for (int k = 0; k < keeps(); ++k) byCode_[code(keeps_[k].counts)] = k;
    for (Keep& k : keeps_) {
        if (k.size == dice_) continue;
        for (int f = 0; f < faces_; ++f) {
            Counts more = k.counts;
            ++more[f];
            // Needs byCode_ filled for all keeps. Full keeps are skipped above because a further
            // die would overflow a digit or name no multiset.
            k.child[f] = byCode_[code(more)];
        }
    }
    empty_ = index(Counts{});
    order_.resize(keeps_.size());
    for (int k = 0; k < keeps(); ++k) order_[k] = k;
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return keeps_[a].size > keeps_[b].size; });

    subsets_.resize(throws_);
    chance_.resize(throws_);
    double all = 1;
    for (int i = 0; i < dice_; ++i) all *= faces_;
    auto factorial = [](int n) {
        double f = 1;
        for (int i = 2; i <= n; ++i) f *= i;
        return f;
    };
    for (int t = 0; t < throws_; ++t) {
        const Counts& tc = keeps_[t].counts;
        double ways = factorial(dice_);
        for (int f = 0; f < faces_; ++f) ways /= factorial(tc[f]);
        // The orderings of the throw over all outcomes: a pair and three single faces from five
        // dice have 5! / 2! = 60 of 7776.
        chance_[t] = ways / all;
        Counts sub{};
        auto take = [&](auto&& self, int face) -> void {
            if (face == faces_) {
                subsets_[t].push_back(byCode_[code(sub)]);
                return;
            }
            for (int n = 0; n <= tc[face]; ++n) {
                sub[face] = static_cast<std::uint8_t>(n);
                self(self, face + 1);
            }
            sub[face] = 0;
        };
        take(take, 0);
    }
}

int DiceSpace::code(const Counts& c) const {
    int v = 0;
    for (int f = faces_ - 1; f >= 0; --f) v = v * (dice_ + 1) + c[f];
    return v;
}

int DiceSpace::index(const Counts& c) const {
    int n = 0;
    // Goes over all six counts, not just faces_, because code() would silently ignore a die on a
    // face the space lacks.
    for (int f = 0; f < 6; ++f) {
        if (f >= faces_ && c[f]) return -1;
        n += c[f];
    }
    if (n > dice_) return -1;
    return byCode_[code(c)];
}

int DiceSpace::throwOf(std::span<const int> faces) const {
    Counts c{};
    if (static_cast<int>(faces.size()) != dice_) return -1;
    for (int f : faces) {
        if (f < 1 || f > faces_) return -1;
        ++c[f - 1];
    }
    return index(c);
}

std::vector<int> DiceSpace::facesOf(int keep) const {
    std::vector<int> out;
    for (int f = 0; f < faces_; ++f) out.insert(out.end(), keeps_[keep].counts[f], f + 1);
    return out;
}

void DiceSpace::keepValues(std::span<const float> after, std::span<float> keepValue) const {
    const float share = 1.0f / static_cast<float>(faces_);
    for (int k : order_) {
        const Keep& kp = keeps_[k];
        if (kp.size == dice_) {
            keepValue[k] = after[k];
            continue;
        }
        float sum = 0;
        // Rolling the missing dice one at a time gives the same mean as rolling them together, so
        // six equally likely children suffice and no chances are needed. order_ guarantees that
        // the larger keeps are done.
        for (int f = 0; f < faces_; ++f) sum += keepValue[kp.child[f]];
        keepValue[k] = sum * share;
    }
}

void DiceSpace::bestKeeps(std::span<const float> keepValue, std::span<float> best,
                          std::span<int> choice) const {
    for (int t = 0; t < throws_; ++t) {
        float b = -1e30f;
        int which = -1;
        for (int k : subsets_[t]) {
            // On a tie the first keep in subset order stays.
            if (keepValue[k] > b) {
                b = keepValue[k];
                which = k;
            }
        }
        best[t] = b;
        if (!choice.empty()) choice[t] = which;
    }
}

}  // namespace zubrel::strategy
