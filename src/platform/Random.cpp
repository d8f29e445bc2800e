#include "platform/Random.h"

#include <chrono>

namespace zubrel {

Random::Random(std::optional<std::uint64_t> fixedSeed) : fixedSeed_(fixedSeed) {
    if (fixedSeed_) {
        gen_.seed(*fixedSeed_);
    } else {
        randomize();
    }
}

int Random::irandom(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
}

double Random::real(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(gen_);
}

std::uint64_t Random::nextSeed() {
    if (fixedSeed_) return *fixedSeed_ * 1000003ULL + reseeds_ + 1;
    if (!chosenSeed_) {
        std::random_device rd;
        const auto t = static_cast<std::uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count());
        chosenSeed_ = (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^ t;
    }
    return *chosenSeed_;
}

void Random::randomize() {
    const std::uint64_t s = nextSeed();
    ++reseeds_;
    chosenSeed_.reset();
    gen_.seed(s);
}

Random Random::afterNextReseed() {
    nextSeed();  // a fresh seed is chosen here, for both
    Random next = *this;
    next.randomize();
    return next;
}

}  // namespace zubrel
