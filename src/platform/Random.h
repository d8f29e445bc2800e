#pragma once
// The game's one source of chance. A fixed seed makes a whole run repeatable,
// reseeding included.
#include <cstdint>
#include <optional>
#include <random>

namespace zubrel {

class Random {
  public:
    explicit Random(std::optional<std::uint64_t> fixedSeed = std::nullopt);

    // Integer in [lo, hi], both included, equal chances.
    int irandom(int lo, int hi);
    // Real in [lo, hi).
    double real(double lo, double hi);
    void seed(std::uint64_t s) { gen_.seed(s); }
    // A fresh seed from a changing source, or the next of a fixed sequence when the run
    // was given a seed.
    void randomize();
    // The generator as the next randomize() will leave it, so that what is drawn after a
    // reseed is known before it: a fresh seed is then chosen now and kept for that reseed.
    Random afterNextReseed();

  private:
    std::uint64_t nextSeed();

    std::optional<std::uint64_t> fixedSeed_;
    std::optional<std::uint64_t> chosenSeed_;  // fresh, for the next reseed
    std::uint64_t reseeds_ = 0;
    std::mt19937_64 gen_;
};

}  // namespace zubrel
