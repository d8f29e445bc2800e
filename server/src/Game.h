#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zubrel::server {

constexpr int kColumns = 4;
constexpr int kRows = 17;
constexpr int kCells = kColumns * kRows;
// The game's codes lie below -200; the service keeps every empty cell as "locked", which
// the game draws as nothing.
constexpr int kEmptyCell = -301;

inline bool hasValue(int cell) {
    return cell >= -200;
}

struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

// One finished game as the game uploads it.
struct GameRecord {
    int gameType = 0;  // 1 or 4
    std::int64_t localId = 0;
    std::int64_t playerId = 0;
    DateTime played;
    DateTime sent;
    int result = 0;
    std::array<int, kCells> cells{};  // column * 17 + row
};

}  // namespace zubrel::server
