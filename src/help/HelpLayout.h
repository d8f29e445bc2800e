#pragma once
// Where things stand on the help screens: one table for all seven, as they share a frame.
#include "core/shell/ScreenHeader.h"
#include "core/shell/Widget.h"

namespace zubrel::help {

inline constexpr int kDepthBack = 100, kDepthBox = 60, kDepthItem = 50;
inline constexpr Color kWhite{255, 255, 255}, kCyan{0, 255, 255};

inline constexpr WidgetSpec kBackground{"HelpBackground", "spr_HelpBackground", 0, 0, 720, 1280,
                                        kDepthBack};
inline constexpr WidgetSpec kHeaderBar = header::bar(kDepthBox + 1);
inline constexpr WidgetSpec kTitle = header::title("HelpTitle", kDepthItem);
inline constexpr float kTextX = 40, kTextW = 640, kLinkH = 56;

// Main page.
inline constexpr float kMainTextY = 130, kMainLink1Y = 500, kMainLink2Y = 570, kMainLink3Y = 640;
inline constexpr float kKeysTitleY = 770, kKeysY0 = 836, kKeysDy = 56, kKeysDoesX = 330;
// Best play and the duel: a heading and a paragraph each, then their keys.
inline constexpr float kBPHeadY[3] = {120, 420, 650};
inline constexpr float kBPTextDy = 56;
inline constexpr float kBPKeysY0 = 990, kBPKeysDy = 56;
// Rolling the dice: three paragraphs, each with its pictures beside it.
inline constexpr float kRDTextY[3] = {130, 360, 620};
inline constexpr float kRDPictureY[3] = {200, 470, 760};
// Under them, a roll with three dice held and the roll button with two rolls left.
inline constexpr float kRDHeldTextY = 910, kRDHeldY = 970, kRDHeldX0 = 40, kRDHeldDx = 128;
inline constexpr float kRDHeldScale = 0.8f, kRDButtonY = 1110, kRDButtonNoteX = 236;
// Scoring the table: a paragraph, three notes with a row picture each, two links.
inline constexpr float kSTTextY = 130, kSTNoteY0 = 340, kSTNoteDy = 100, kSTNoteX = 112;
inline constexpr float kSTLink1Y = 680, kSTLink2Y = 750;
// Under the links, a roll and the row it was entered in.
inline constexpr float kSTExampleTextY = 826, kSTDiceY = 876, kSTDiceDx = 84;
inline constexpr float kSTDiceScale = 0.6f, kSTRowY = 1020;
// A scored row: the column heads over four cells, the row's picture on their left.
inline constexpr float kRowPictureX = 40, kRowCellX0 = 170, kRowCellDx = 120;
inline constexpr float kRowHeadDy = -62, kRowCellW = 80, kRowCellH = 60;
// Columns: one block each, the order of its entries in a small column on the right.
inline constexpr float kTCY0 = 130, kTCDy = 250, kTCTextX = 180, kTCTextW = 520;
inline constexpr float kTCOrderX = 604, kTCOrderDy = 34, kTCOrderW = 64, kTCOrderH = 30;
// Row details: the row as it stands in the table once scored.
inline constexpr float kTRDTableTextY = 690, kTRDRowY = 820;
// Rows: seventeen lines under the title.
inline constexpr float kTRY0 = 104, kTRDy = 68, kTRImageX = 60, kTRTextX = 140, kTRTextW = 500;
// Row details.
inline constexpr float kTRDImageY = 104, kTRDNameX = 120, kTRDNameY = 134;
inline constexpr float kTRDBoxY = 206, kTRDBoxH = 180, kTRDBoxPad = 12;
inline constexpr float kTRDLineDy = 60, kTRDPictureDy = 76;

}  // namespace zubrel::help
