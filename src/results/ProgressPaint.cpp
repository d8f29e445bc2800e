#include "results/ProgressPaint.h"

#include <algorithm>
#include <cmath>

#include "art/ShellPaint.h"

namespace zubrel {
namespace {

using art::Rgb;
using art::setColor;

const Rgb kInk = art::kNavy;
const Rgb kGrid{0.82, 0.84, 0.86};
const Rgb kAverage{0.80, 0.42, 0.04};  // amber, dark enough on the sheet
const Rgb kBar{0.36, 0.47, 0.70};

void sheet(cairo_t* cr, const progress::Card& card) {
    art::paintSheet(cr, 4, 2, card.w - 8, card.h - 12, 16);
}

void starPath(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 == 0 ? r : r * 0.45;
        const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void bestStar(cairo_t* cr, double x, double y, double r) {
    starPath(cr, x, y, r);
    setColor(cr, art::kGold);
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A dot is drawn for each game while they stand apart; a long history is the line alone.
double dotRadius(int n) {
    return n <= 40 ? 5 : n <= 150 ? 3 : 0;
}

void legend(cairo_t* cr, int n) {
    const double y = kLegendY;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // a game
    setColor(cr, kInk, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, kLegendX[0], y);
    cairo_line_to(cr, kLegendX[0] + 24, y);
    cairo_stroke(cr);
    if (dotRadius(n) > 0) {
        setColor(cr, kInk);
        cairo_arc(cr, kLegendX[0] + 12, y, 4, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // the average
    setColor(cr, kAverage);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, kLegendX[1], y);
    cairo_line_to(cr, kLegendX[1] + 24, y);
    cairo_stroke(cr);
    // the best game
    bestStar(cr, kLegendX[2] + 12, y, 11);
}

// Before the first game: a faint rising line, where the games will stand.
void ghostLine(cairo_t* cr, const progress::Card& card) {
    const double dash[] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, kGrid);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double x0 = card.plotX0, x1 = card.plotX1, y0 = card.plotY0, y1 = card.plotY1;
    cairo_move_to(cr, x0, y1 - 30);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.4, y1 - 40, x0 + (x1 - x0) * 0.6, y0 + 60, x1, y0 + 20);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x0, y1);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

}  // namespace

float progressX(const progress::Card& card, int i, int n) {
    if (n <= 1) return (card.plotX0 + card.plotX1) / 2;
    const float inset = 12;  // the first and last dots stay off the frame
    return card.plotX0 + inset +
           (card.plotX1 - card.plotX0 - 2 * inset) * static_cast<float>(i) /
               static_cast<float>(n - 1);
}

float progressY(const progress::Card& card, const ProgressChart& c, double result) {
    const double span = std::max(1, c.axisMax - c.axisMin);
    return static_cast<float>(card.plotY1 -
                              (card.plotY1 - card.plotY0) * (result - c.axisMin) / span);
}

float progressBandX(const progress::Card& card, const ProgressChart& c, int i) {
    const int n = std::max<int>(1, static_cast<int>(c.bands.size()));
    return card.plotX0 +
           (card.plotX1 - card.plotX0) * static_cast<float>(i) / static_cast<float>(n);
}

float progressBarTop(const progress::Card& card, const ProgressChart& c, int count) {
    int most = 1;
    for (const ProgressBand& b : c.bands) most = std::max(most, b.count);
    return card.plotY1 -
           (card.plotY1 - card.plotY0) * static_cast<float>(count) / static_cast<float>(most);
}

void paintProgressOverTime(cairo_t* cr, const progress::Card& card, const ProgressChart& c) {
    sheet(cr, card);
    const int n = static_cast<int>(c.points.size());
    if (c.empty()) {
        ghostLine(cr, card);
        return;
    }
    legend(cr, n);

    cairo_set_line_width(cr, 1);
    for (int v = c.axisMin; v <= c.axisMax; v += c.axisStep) {
        const double y = std::round(progressY(card, c, v)) + 0.5;
        setColor(cr, v == c.axisMin ? kInk : kGrid, v == c.axisMin ? 0.6 : 1);
        cairo_move_to(cr, card.plotX0, y);
        cairo_line_to(cr, card.plotX1, y);
        cairo_stroke(cr);
    }

    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // the games, one after another
    setColor(cr, kInk, 0.45);
    cairo_set_line_width(cr, n > 150 ? 1.2 : 2);
    for (int i = 0; i < n; ++i) {
        const double x = progressX(card, i, n), y = progressY(card, c, c.points[i]);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
    if (const double r = dotRadius(n); r > 0) {
        setColor(cr, kInk);
        for (int i = 0; i < n; ++i) {
            cairo_arc(cr, progressX(card, i, n), progressY(card, c, c.points[i]), r, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    // the running average over them
    setColor(cr, kAverage);
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < n; ++i) {
        const double x = progressX(card, i, n), y = progressY(card, c, c.average[i]);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    if (n == 1) cairo_rel_line_to(cr, 0.01, 0);  // one game: the average is a dot
    cairo_stroke(cr);
    bestStar(cr, progressX(card, c.best, n), progressY(card, c, c.points[c.best]), 14);
}

void paintProgressBands(cairo_t* cr, const progress::Card& card, const ProgressChart& c) {
    sheet(cr, card);
    if (c.empty()) return;
    const int bestBand = (c.points[c.best] - c.bands.front().from) / c.bandWidth;
    for (int i = 0; i < static_cast<int>(c.bands.size()); ++i) {
        const ProgressBand& b = c.bands[i];
        if (b.count == 0) continue;
        const double x0 = progressBandX(card, c, i) + 4, x1 = progressBandX(card, c, i + 1) - 4;
        const double top = progressBarTop(card, c, b.count);
        art::roundedRect(cr, x0, top, x1 - x0, card.plotY1 - top + 6, 6);
        setColor(cr, i == bestBand ? art::kGold : kBar);
        cairo_fill_preserve(cr);
        setColor(cr, kInk, 0.8);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // the floor the bars stand on covers their rounded feet
    cairo_rectangle(cr, card.plotX0 - 4, card.plotY1, card.plotX1 - card.plotX0 + 8, 8);
    setColor(cr, art::kSheet);
    cairo_fill(cr);
    setColor(cr, kInk, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, card.plotX0 - 4, card.plotY1 + 0.75);
    cairo_line_to(cr, card.plotX1 + 4, card.plotY1 + 0.75);
    cairo_stroke(cr);
}

}  // namespace zubrel
