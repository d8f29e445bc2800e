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

inline bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

inline int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

// A date and time of the calendar: month 1-12, a day the month has, 00:00:00-23:59:59.
inline bool isRealDateTime(const DateTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// Seconds since 1970-01-01 00:00:00, reading the fields as UTC.
std::int64_t secondsSinceEpoch(const DateTime& t);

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
