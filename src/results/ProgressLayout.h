#pragma once
// Where the progress screen's pieces stand: the header as on the rank screen, three
// figures, then two cards: the results over time and the results in bands.
#include "core/shell/ScreenHeader.h"
#include "core/shell/Widget.h"

namespace zubrel::progress {

inline constexpr int kDepthBack = 100, kDepthCards = 60, kDepthText = 50, kDepthToolbar = 30;

inline constexpr WidgetSpec kBackground{
    "BackgroundProgress", "spr_ResultsTable", 0, 0, 720, 1280, kDepthBack};
inline constexpr WidgetSpec kTop{"BackgroundProgressTop", "spr_ResultsTop", 0, 0, 720, 290,
                                 kDepthBack - 1};
inline constexpr WidgetSpec kHeaderBar = header::bar(kDepthToolbar + 1);
// The game-type buttons stand on the bar's right.
inline constexpr WidgetSpec kHeader = header::title("ProgressHeaderText", kDepthToolbar, 520);
inline constexpr WidgetSpec kCancel{
    "ToolbarProgressCancel", "spr_ResultsCancel", header::kBackX, header::kBackY,
    header::kBackSize,       header::kBackSize,   kDepthToolbar};
inline constexpr WidgetSpec kType1{
    "ToolbarProgressGameType1", "spr_ResultsButton84", 528, 10, 84, 76, kDepthToolbar};
inline constexpr WidgetSpec kType4{
    "ToolbarProgressGameType4", "spr_ResultsButton84", 620, 10, 84, 76, kDepthToolbar};
// The three figures: games, average, best.
inline constexpr WidgetSpec kFigures{"ProgressFigures", "spr_ResultsToolbarOnline", 8, 104, 704, 96,
                                     kDepthToolbar};
inline constexpr float kFigureLabelY = 128, kFigureValueY = 168;
// Whose games these are and where they come from.
inline constexpr WidgetSpec kSource{"ProgressSource", "", 0, 206, 720, 70, kDepthText};

// A card: its place on the screen, its title, and the plot inside it (card coordinates).
struct Card {
    float x, y, w, h;
    float plotX0, plotY0, plotX1, plotY1;
};
inline constexpr Card kOverTime{16, 292, 688, 484, 76, 100, 664, 420};
inline constexpr Card kBands{16, 792, 688, 472, 76, 86, 664, 390};
inline constexpr float kCardTitleX = 24, kCardTitleY = 30;
// Under the plots: the dates of the first and last games, the bands' edges.
inline constexpr float kAxisLabelDy = 24;

// With no games, what to do: on the over-time card, over a faint line of what will come.
inline constexpr WidgetSpec kEmpty{"ProgressEmpty", "", 16, 380, 688, 300, kDepthText};
inline constexpr WidgetSpec kEmptyWhat{"ProgressEmptyWhat", "", 16, 380, 688, 300, kDepthText};

}  // namespace zubrel::progress
