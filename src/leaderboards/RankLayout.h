#pragma once
// Where the rank screen's fixed pieces stand. The rows take their tops and pitch from the
// state (ResultResTable*); the x of each cell is in the row item's own table.
#include "core/shell/ScreenHeader.h"
#include "core/shell/Widget.h"

namespace zubrel::rank {

inline constexpr int kDepthBack = 100, kDepthTop = 40, kDepthToolbar = 30, kDepthSwipe = 80;

inline constexpr WidgetSpec kBackground{"BackgroundRank", "spr_ResultsTable", 0, 0, 720, 1280,
                                        kDepthBack};
inline constexpr WidgetSpec kTop{"BackgroundRankTop", "spr_ResultsTop", 0, 0, 720, 290, kDepthTop};
inline constexpr WidgetSpec kHeaderBar = header::bar(kDepthTop - 1);
// The game-type buttons stand on the bar's right.
inline constexpr WidgetSpec kHeader = header::title("RankHeaderText", kDepthToolbar, 520);
inline constexpr WidgetSpec kLegendBack{
    "RankLegendBack", "spr_ResultsToolbarOnline", 8, 186, 704, 96, kDepthToolbar + 5};

// The legend: a label column, then the ten places; two lines and a note under them.
inline constexpr float kLegendLabelX = 20, kLegendLabelW = 96;
inline constexpr float kLegendX0 = 150, kLegendStep = 56;
inline constexpr float kLegendPlaceY = 214, kLegendRankY = 252, kLegendLongY = 146;

inline constexpr float kSwipeTop = 294;

}  // namespace zubrel::rank
