#pragma once
// Where the result details screen's pieces stand, for a game of type 4 and of type 1.
#include "core/shell/ScreenHeader.h"
#include "core/shell/Widget.h"

namespace zubrel::details {

inline constexpr int kDepthBack = 100, kDepthPaper = 90, kDepthTable = 85, kDepthItems = 50;

inline constexpr WidgetSpec kBackground{
    "BackgroundResultsDetails", "spr_ResultsDetailsBackground", 0, 0, 720, 1280, kDepthBack};
inline constexpr WidgetSpec kHeaderBar = header::bar(kDepthPaper + 1);
inline constexpr WidgetSpec kHeader = header::title("ResultsDetailsHeaderTextShort", kDepthItems);
// The record's card, just under the header.
inline constexpr WidgetSpec kCard{
    "BackgroundResultsDetailsCard", "spr_ResultsDetailsCard", 16, 100, 688, 100, kDepthPaper};
inline constexpr WidgetSpec kPlace{"TableResultsDetailsPlace", "", 30, 116, 64, 64, kDepthItems};
inline constexpr WidgetSpec kName{"TableResultsDetailsName", "", 112, 108, 400, 50, kDepthItems};
inline constexpr WidgetSpec kDate{"TableResultsDetailsDate", "", 112, 154, 300, 34, kDepthItems};
inline constexpr WidgetSpec kResult{
    "TableResultsDetailsResult", "", 540, 112, 152, 72, kDepthItems};

// The sheets reach left of the row icons, where the rows' names stand: the four-column one
// as wide as the card above it, the one-column one in the middle of the screen.
inline constexpr float kSheet4X = 16, kSheet4W = 688, kSheet1X = 150, kSheet1W = 420;
inline constexpr WidgetSpec kPaper4{"BackgroundResultsDetailsPaper4",
                                    "spr_ResultsDetailsPaper4",
                                    kSheet4X,
                                    198,
                                    kSheet4W,
                                    994,
                                    kDepthPaper};
inline constexpr WidgetSpec kPaper1{"BackgroundResultsDetailsPaper1",
                                    "spr_ResultsDetailsPaper1",
                                    kSheet1X,
                                    198,
                                    kSheet1W,
                                    994,
                                    kDepthPaper};
inline constexpr WidgetSpec kTable4{"BackgroundResultsDetailsTable4",
                                    "spr_ResultsDetailsTable4",
                                    kSheet4X,
                                    258,
                                    kSheet4W,
                                    922,
                                    kDepthTable};
inline constexpr WidgetSpec kTable1{"BackgroundResultsDetailsTable1",
                                    "spr_ResultsDetailsTable1",
                                    kSheet1X,
                                    258,
                                    kSheet1W,
                                    922,
                                    kDepthTable};

// The score table: cells, the row icons left of them and the column icons above.
inline constexpr float kCellW = 80, kCellH = 50, kRowTop = 262, kRowStep = 54;
inline constexpr float kColumnStep = 108;
inline constexpr float kColumn1X4 = 334, kColumn1X1 = 388;  // column 1 by game type
inline constexpr float kRowIconX4 = 108, kRowIconX1 = 270, kRowIconW = 56;
inline constexpr float kHeadY = 206, kHeadW = 116, kHeadH = 48, kHeadDx = -18;
inline constexpr float kHead2X1 = 368;  // column 1's head in a type-1 game
// The rows' names, right-aligned against their icons, from the sheet's edge.
inline constexpr float kNameInset = 10, kNameGap = 6;

// The stepping controls along the bottom, and the way back at the top.
inline constexpr float kStepY = 1198, kStepW = 80, kStepH = 72;
inline constexpr float kStepX[4] = {176, 272, 368, 464};
inline constexpr float kCancelX = header::kBackX, kCancelY = header::kBackY;
inline constexpr float kCancelSize = header::kBackSize;

inline float cellX(int gameType, int column) {
    const float one = gameType == 1 ? kColumn1X1 : kColumn1X4;
    return one + kColumnStep * static_cast<float>(column - 1);
}
inline float cellY(int row) {
    return kRowTop + kRowStep * static_cast<float>(row);
}

}  // namespace zubrel::details
