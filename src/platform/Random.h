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

  private:
    std::optional<std::uint64_t> fixedSeed_;
    std::uint64_t reseeds_ = 0;
    std::mt19937_64 gen_;
};

}  // namespace zubrel
