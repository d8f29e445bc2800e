#pragma once
// The throws of a turn as multisets of faces: every throw of all the dice, every set of
// dice that can be kept, and what keeping and rolling lead to.
#include <cstdint>
#include <span>
#include <vector>

#include "strategy/RuleSet.h"

namespace zubrel::strategy {

// Faces by count: counts[f] dice show face f + 1.
using Counts = std::array<std::uint8_t, 6>;

class DiceSpace {
  public:
    explicit DiceSpace(const RuleSet& rules);

    int dice() const { return dice_; }
    int faces() const { return faces_; }
    // Every multiset of 0 to `dice` dice; the throws of all the dice come first.
    int keeps() const { return static_cast<int>(keeps_.size()); }
    int throws() const { return throws_; }
    const Counts& counts(int keep) const { return keeps_[keep].counts; }
    int size(int keep) const { return keeps_[keep].size; }
    // The multiset with one more die showing face (0-based), -1 when keep is full.
    int withDie(int keep, int face) const { return keeps_[keep].child[face]; }
    // The distinct multisets that can be kept from a throw (the throw itself included).
    std::span<const int> subsets(int throwIndex) const { return subsets_[throwIndex]; }
    int empty() const { return empty_; }
    // Index of a multiset, -1 when it has more dice than the space.
    int index(const Counts& c) const;
    // The throw of these faces (1-based), in any order.
    int throwOf(std::span<const int> faces) const;
    // The faces of a multiset in rising order.
    std::vector<int> facesOf(int keep) const;
    // Chance of throwing this multiset with all the dice.
    double chance(int throwIndex) const { return chance_[throwIndex]; }

    // Level by level, from the values after the last roll to the values at the turn's
    // start: keepValue[k] is the mean of `after` over the throws that keeping k leads to.
    void keepValues(std::span<const float> after, std::span<float> keepValue) const;
    // best[t] = the highest keepValue over what throw t can keep; choice[t] which keep.
    void bestKeeps(std::span<const float> keepValue, std::span<float> best,
                   std::span<int> choice = {}) const;

  private:
    struct Keep {
        Counts counts{};
        int size = 0;
        std::array<int, 6> child{-1, -1, -1, -1, -1, -1};
    };
    int code(const Counts& c) const;
    int dice_, faces_, throws_ = 0, empty_ = -1;
    std::vector<Keep> keeps_;
    std::vector<std::vector<int>> subsets_;
    std::vector<int> byCode_;
    std::vector<double> chance_;
    // Keeps in falling size, so that each level reads only finished ones.
    std::vector<int> order_;
};

}  // namespace zubrel::strategy
