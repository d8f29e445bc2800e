// Solves the Optional column's values for the game's rules and writes them to a file,
// which the game loads instead of solving at start-up.
#include <chrono>
#include <cstdio>

#include "strategy/ColumnValues.h"

int main(int argc, char** argv) {
    using namespace zubrel::strategy;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const ColumnValues values = ColumnValues::solve(RuleSet::game(), Order::Free);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!values.save(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("type 1 best play: %.3f points expected, %zu states solved in %.1f s\n",
                values.start(), values.space().stateCount(), seconds);
    return 0;
}
