#pragma once
// The numbers the progress screen draws: a player's results in the order they were
// played, the running average, the best game and how many results fall in each band.
#include <vector>

#include "core/state/ResultsState.h"

namespace zubrel {

struct ProgressBand {
    int from = 0, to = 0;  // results from..to, both included
    int count = 0;
};

struct ProgressChart {
    std::vector<const ResultRecord*> games;  // oldest first
    std::vector<int> points;                 // their results
    std::vector<double> average;             // the mean of points 0..i
    int best = -1;                           // the first game that reached the highest result
    int low = 0, high = 0;                   // the lowest and highest result
    int bandWidth = 0;
    std::vector<ProgressBand> bands;  // of bandWidth each, low to high
    // The results axis: round numbers from axisMin to axisMax, a line every axisStep.
    int axisMin = 0, axisMax = 0, axisStep = 0;

    bool empty() const { return points.empty(); }
};

// The bands that hold games are at most this many: a histogram a thumb can read. Fewer
// are shown among empty ones, kProgressMinBands in all.
inline constexpr int kProgressMaxBands = 10;
inline constexpr int kProgressMinBands = 5;

// The chart of the dated games given (undated records are left out). Games are put in
// the order of their date and time; games of the same second keep the order given.
ProgressChart progressChart(const std::vector<ResultRecord>& games);

}  // namespace zubrel
