#include "Rank.h"

#include <algorithm>
#include <map>

#include "Experience.h"
#include "FixedWidth.h"

namespace zubrel::server::rank {

YearMonth YearMonth::plus(int months) const {
    int i = index() + months;
    return {i / 12, i % 12 + 1};
}

YearMonth monthOf(std::int64_t unixSeconds) {
    // Days to civil date (Howard Hinnant's algorithm).
    std::int64_t z = (unixSeconds >= 0 ? unixSeconds : unixSeconds - 86399) / 86400 + 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month};
}

int points(int place, int column) {
    if (place < 1 || place > static_cast<int>(kPlacePoints.size())) return 0;
    int age = kMonths - column;  // 0 for the current month
    int percent = age < 3 ? 100 : 100 - 10 * (age - 2);
    return kPlacePoints[place - 1] * percent / 100;
}

std::vector<Row> compute(const std::vector<MonthBest>& bests, YearMonth start) {
    std::map<std::int64_t, Row> byPlayer;
    // Bests of each column; equal results share a place (1, 1, 3).
    std::array<std::vector<const MonthBest*>, kMonths> columns;
    for (const auto& b : bests) {
        int column = YearMonth{b.year, b.month}.index() - start.index();
        if (column < 0 || column >= kMonths) continue;
        columns[column].push_back(&b);
    }
    for (int c = 0; c < kMonths; ++c) {
        auto& list = columns[c];
        std::sort(list.begin(), list.end(), [](const MonthBest* a, const MonthBest* b) {
            return a->result != b->result ? a->result > b->result : a->playerId < b->playerId;
        });
        for (std::size_t i = 0; i < list.size(); ++i) {
            const MonthBest& b = *list[i];
            int place = static_cast<int>(i) + 1;
            if (i > 0 && list[i - 1]->result == b.result)
                place = byPlayer[list[i - 1]->playerId].places[c];
            Row& row = byPlayer[b.playerId];
            row.playerId = b.playerId;
            row.name = b.playerName;
            row.xp = b.playerXp;
            row.places[c] = place;
            row.total += points(place, c + 1);
            if (c == kMonths - 2) {
                row.lastMonthPlace = place;
                row.lastMonthResult = b.result;
            }
        }
    }
    std::vector<Row> rows;
    for (auto& [id, row] : byPlayer) rows.push_back(std::move(row));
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

}  // namespace zubrel::server::rank
