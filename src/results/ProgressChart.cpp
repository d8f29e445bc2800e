#include "results/ProgressChart.h"

#include <algorithm>
#include <tuple>

namespace zubrel {
namespace {

// Round band widths, so that the bands start at numbers a player reads at a glance.
constexpr int kWidths[] = {5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000, 2500, 5000, 10000};

// Lines across the results axis, at most.
constexpr int kAxisLines = 5;

// Rounds down, also below zero: a game can score less than nothing.
int floorTo(int v, int step) {
    const int q = v / step;
    return (v % step != 0 && v < 0 ? q - 1 : q) * step;
}

auto when(const ResultRecord& r) {
    return std::tie(r.SavedYear, r.SavedMonth, r.SavedDay, r.SavedHour, r.SavedMinute,
                    r.SavedSecond);
}

}  // namespace

ProgressChart progressChart(const std::vector<ResultRecord>& games) {
    ProgressChart c;
    for (const ResultRecord& r : games) {
        if (r.SavedYear > 0) c.games.push_back(&r);
    }
    std::stable_sort(
        c.games.begin(), c.games.end(),
        [](const ResultRecord* a, const ResultRecord* b) { return when(*a) < when(*b); });
    if (c.games.empty()) return c;

    double sum = 0;
    for (const ResultRecord* r : c.games) {
        const int v = r->SavedResult;
        if (c.points.empty() || v > c.high) c.best = static_cast<int>(c.points.size());
        c.low = c.points.empty() ? v : std::min(c.low, v);
        c.high = c.points.empty() ? v : std::max(c.high, v);
        c.points.push_back(v);
        sum += v;
        c.average.push_back(sum / static_cast<double>(c.points.size()));
    }

    for (int w : kWidths) {
        c.bandWidth = w;
        if ((c.high - floorTo(c.low, w)) / w + 1 <= kProgressMaxBands) break;
    }
    // A few bands are widened with empty ones on both sides, so that a bar stays a bar.
    const int used = (c.high - floorTo(c.low, c.bandWidth)) / c.bandWidth + 1;
    const int n = std::max(used, kProgressMinBands);
    const int start = floorTo(c.low, c.bandWidth) - (n - used) / 2 * c.bandWidth;
    for (int i = 0; i < n; ++i) {
        const int from = start + i * c.bandWidth;
        c.bands.push_back({from, from + c.bandWidth - 1, 0});
    }
    for (int w : kWidths) {
        c.axisStep = w;
        c.axisMin = floorTo(c.low, w);
        c.axisMax = -floorTo(-c.high, w);
        if (c.axisMax == c.axisMin) c.axisMax += w;
        if ((c.axisMax - c.axisMin) / w <= kAxisLines) break;
    }
    for (int v : c.points) ++c.bands[static_cast<std::size_t>((v - start) / c.bandWidth)].count;
    return c;
}

}  // namespace zubrel
