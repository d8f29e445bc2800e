#pragma once
// The progress screen's two cards painted with Cairo: the sheet, the grid, the lines, the
// bars and the best game's star. Their texts are drawn by the canvas on top, at the
// places these functions give.
#include "platform/Canvas.h"
#include "results/ProgressChart.h"
#include "results/ProgressLayout.h"

namespace zubrel {

// Where game i of n and a result stand in a card, in card coordinates.
float progressX(const progress::Card& card, int i, int n);
float progressY(const progress::Card& card, const ProgressChart& c, double result);
// The left edge of band i of the bands card (i = the count gives the right end), and the
// top of a bar of count games.
float progressBandX(const progress::Card& card, const ProgressChart& c, int i);
float progressBarTop(const progress::Card& card, const ProgressChart& c, int count);

// The legend's samples stand at these x in the over-time card, their labels 32 px on.
inline constexpr float kLegendX[3] = {24, 220, 416};
inline constexpr float kLegendY = 60;

void paintProgressOverTime(cairo_t* cr, const progress::Card& card, const ProgressChart& c);
void paintProgressBands(cairo_t* cr, const progress::Card& card, const ProgressChart& c);

}  // namespace zubrel
