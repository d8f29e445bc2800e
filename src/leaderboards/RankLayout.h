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
    "RankLegendBack", "spr_ResultsToolbarOnline", 8, 146, 704, 96, kDepthToolbar + 5};

// The legend: a note, then a label column and the ten places on two lines.
inline constexpr float kLegendLabelX = 20, kLegendLabelW = 96;
inline constexpr float kLegendX0 = 150, kLegendStep = 56;
inline constexpr float kLegendPlaceY = 174, kLegendRankY = 212, kLegendLongY = 122;

// The heads of the list's columns, just above its first row: the rank, and last month's
// place and result under one caption.
inline constexpr float kHeadW = 76, kHeadH = 22, kHeadY = 270, kHeadCaptionY = 245;
inline constexpr WidgetSpec kHeadResult{"RankHeadResult", "",           412 - 58, kHeadY, 116,
                                        kHeadH,           kDepthToolbar};
inline constexpr WidgetSpec kHeadLastMonth{"RankHeadLastMonth", "", 530, kHeadCaptionY, 150, kHeadH,
                                           kDepthToolbar};
inline constexpr WidgetSpec kHeadLMPlace{
    "RankHeadLMPlace", "", 566 - kHeadW / 2, kHeadY, kHeadW, kHeadH, kDepthToolbar};
inline constexpr WidgetSpec kHeadLMResult{
    "RankHeadLMResult", "", 642 - kHeadW / 2, kHeadY, kHeadW, kHeadH, kDepthToolbar};

inline constexpr float kSwipeTop = 294;

}  // namespace zubrel::rank
