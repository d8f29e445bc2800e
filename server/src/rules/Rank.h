#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Store.h"

// The monthly rank: each month of a twelve-month window places the players of a game type
// by their best result of that month; the first ten places earn points, full for the three
// latest months and 10% less for each month before them.
namespace zubrel::server::rank {

constexpr int kMonths = 12;
constexpr std::array<int, 10> kPlacePoints{200, 150, 110, 80, 60, 50, 40, 30, 20, 10};
constexpr std::size_t kMaxRows = 100;

struct YearMonth {
    int year = 0, month = 0;  // month 1..12
    YearMonth plus(int months) const;
    int index() const { return year * 12 + month - 1; }
};

// The UTC month of a Unix time.
YearMonth monthOf(std::int64_t unixSeconds);

// A month of play as the store numbers it: year * 12 + month - 1.
inline int monthIndex(const DateTime& played) {
    return played.year * 12 + played.month - 1;
}

// Whether a result is the player's new best of its month.
inline bool isNewBest(std::optional<int> best, int result) {
    return !best || result > *best;
}

// The lowest result of a month that still earns a paid place: one with fewer than paidPlaces
// players above it. results: each best of the month with its number of players, best first.
// nullopt when nobody played the month.
std::optional<int> lowestPaidResult(const std::vector<std::pair<int, std::int64_t>>& results,
                                    int paidPlaces);

// Points of a place earned in the window's column (1..12, 12 the current month).
int points(int place, int column);

struct Row {
    std::int64_t playerId = 0;
    std::string name;
    std::int64_t xp = 0;
    std::array<int, kMonths> places{};  // 0: no place that month
    int total = 0;
    int lastMonthPlace = 0;
    int lastMonthResult = 0;
};

static_assert(kMonths == RankStanding::kMonths);

// Rows ranked by total, at most kMaxRows, from the store's standing of the window.
std::vector<Row> compute(const RankStanding& standing);
// The same from every player's bests. Bests outside the window are ignored.
std::vector<Row> compute(const std::vector<MonthBest>& bests, YearMonth start);

// The reply body of the rank list; border is the month the game draws its month border from.
std::string reply(const std::vector<Row>& rows, YearMonth start, YearMonth border);

}  // namespace zubrel::server::rank
