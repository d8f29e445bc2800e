/*
 * Places the players of each month, turns places into points and lists players by their total.
 * Single bests are first gathered into a standing, so both forms of input end in the same
 * calculation, which needs each month's results from best to worst. It counts the players above
 * each result, and a binary search then finds a player's place. Array index 0 is the window's
 * oldest month and 11 the current one, while points() counts columns from 1.
 */
#include "rules/Rank.h"

#include <algorithm>
#include <map>

#include "base/FixedWidth.h"
#include "rules/Experience.h"

namespace zubrel::server::rank {

YearMonth YearMonth::plus(int months) const {
    // The month index carries over into the next year by itself: 2024-11 is 24298, plus 3 gives
    // 24301, which is 2025-02.
    int i = index() + months;
    return {i / 12, i % 12 + 1};
}

YearMonth monthOf(std::int64_t unixSeconds) {
    // Days to civil date (Howard Hinnant's algorithm).
    std::int64_t z = (unixSeconds >= 0 ? unixSeconds : unixSeconds - 86399) / 86400 + 719468;
    // The shifted days count from 1 March of year 0, so a leap day falls at the end of its year;
    // an era is 400 years of 146097 days.
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    // mp counts months from March, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month};
}

int points(int place, int column) {
    if (place < 1 || place > static_cast<int>(kPlacePoints.size())) return 0;
    int age = kMonths - column;  // 0 for the current month
    // Column 9 has age 3 and pays 90%, so second place there earns 150 * 90 / 100 = 135; column 1
    // still pays 10%.
    int percent = age < 3 ? 100 : 100 - 10 * (age - 2);
    return kPlacePoints[place - 1] * percent / 100;
}

std::vector<Row> compute(const RankStanding& standing) {
    // Per column, each result with the number of players above it, and everyone counted.
    std::array<std::vector<std::pair<int, std::int64_t>>, kMonths> above;
    std::array<std::int64_t, kMonths> counted{};
    for (int c = 0; c < kMonths; ++c)
        for (auto [result, players] : standing.results[c]) {
            above[c].emplace_back(result, counted[c]);
            counted[c] += players;
        }
    // Equal results share a place and the next one skips: with two players at 900 and one at 850,
    // the latter is third. A result not in the list gets the place it would have had.
    auto placeOf = [&](int c, int result) {
        const auto& list = above[c];
        auto it = std::lower_bound(list.begin(), list.end(), result,
                                   [](const auto& entry, int r) { return entry.first > r; });
        return static_cast<int>((it != list.end() ? it->second : counted[c]) + 1);
    };

    std::vector<Row> rows;
    rows.reserve(standing.players.size());
    for (const auto& player : standing.players) {
        Row row;
        row.playerId = player.id;
        row.name = player.name;
        row.xp = player.xp;
        for (int c = 0; c < kMonths; ++c) {
            if (!player.bests[c]) continue;
            int place = placeOf(c, *player.bests[c]);
            row.places[c] = place;
            row.total += points(place, c + 1);
            if (c == kMonths - 2) {
                row.lastMonthPlace = place;
                row.lastMonthResult = *player.bests[c];
            }
        }
        if (row.places == std::array<int, kMonths>{}) continue;  // nothing in the window
        rows.push_back(std::move(row));
    }
    // The id as last criterion gives players with equal totals and places a fixed order, so
    // neither the list nor who falls off its end depends on the sort.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.total != b.total) return a.total > b.total;
        if (a.places[kMonths - 1] != b.places[kMonths - 1]) {
            // A place this month beats none; a better place beats a worse one.
            if (a.places[kMonths - 1] == 0 || b.places[kMonths - 1] == 0)
                return b.places[kMonths - 1] == 0;
            return a.places[kMonths - 1] < b.places[kMonths - 1];
        }
        return a.playerId < b.playerId;
    });
    if (rows.size() > kMaxRows) rows.resize(kMaxRows);
    return rows;
}

std::vector<Row> compute(const std::vector<MonthBest>& bests, YearMonth start) {
    RankStanding standing;
    std::map<std::int64_t, RankStanding::Player> players;
    // Descending keys give the order that placeOf's binary search relies on.
    std::array<std::map<int, std::int64_t, std::greater<>>, kMonths> results;
    for (const auto& b : bests) {
        int column = YearMonth{b.year, b.month}.index() - start.index();
        if (column < 0 || column >= kMonths) continue;
        auto& player = players[b.playerId];
        player.id = b.playerId;
        player.name = b.playerName;
        player.xp = b.playerXp;
        // Several rows of one player and month count once, with the highest result.
        player.bests[column] = std::max(player.bests[column].value_or(b.result), b.result);
    }
    for (const auto& [id, player] : players)
        for (int c = 0; c < kMonths; ++c)
            if (player.bests[c]) ++results[c][*player.bests[c]];
    for (int c = 0; c < kMonths; ++c)
        standing.results[c].assign(results[c].begin(), results[c].end());
    for (auto& [id, player] : players) standing.players.push_back(std::move(player));
    return compute(standing);
}

std::string reply(const std::vector<Row>& rows, YearMonth start, YearMonth border) {
    using fixed::number;
    std::string out = number(static_cast<std::int64_t>(rows.size()), 4) + "<br>";
    int n = 0;
    for (const auto& row : rows) {
        std::string line =
            number(++n, 3) + number(row.playerId, 8) + " " + fixed::text(row.name, 30);
        for (int place : row.places) line += " " + number(place, 8);
        for (std::int64_t v :
             {std::int64_t(row.total), std::int64_t(row.lastMonthPlace),
              std::int64_t(row.lastMonthResult), std::int64_t(start.year),
              std::int64_t(start.month), std::int64_t(border.year), std::int64_t(border.month)})
            line += " " + number(v, 8);
        line += " " + number(levelFor(row.xp).level, 4);
        out += line + "<br>";
    }
    return out;
}

std::optional<int> lowestPaidResult(const std::vector<std::pair<int, std::int64_t>>& results,
                                    int paidPlaces) {
    std::int64_t above = 0;
    std::optional<int> lowest;
    for (auto [result, players] : results) {
        // With 3 paid places and 900 reached twice, 850 four times and 800 once, 850 has two
        // players above it and is paid, while 800 has six and ends the loop.
        if (above >= paidPlaces) break;
        lowest = result;
        above += players;
    }
    return lowest;
}

}  // namespace zubrel::server::rank
