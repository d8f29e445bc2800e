#pragma once
// Where things stand on the help screens: one table for all six, as they share a frame.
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
inline constexpr float kMainTextY = 130, kMainLink1Y = 580, kMainLink2Y = 650;
inline constexpr float kKeysTitleY = 770, kKeysY0 = 836, kKeysDy = 56, kKeysDoesX = 330;
// Rolling the dice: three paragraphs, each with its pictures beside it.
inline constexpr float kRDTextY[3] = {130, 360, 620};
inline constexpr float kRDPictureY[3] = {200, 470, 760};
// Scoring the table: a paragraph, three notes with a row picture each, two links.
inline constexpr float kSTTextY = 130, kSTNoteY0 = 340, kSTNoteDy = 100, kSTNoteX = 112;
inline constexpr float kSTLink1Y = 680, kSTLink2Y = 750;
// Columns: one block each.
inline constexpr float kTCY0 = 130, kTCDy = 250, kTCTextX = 180;
// Rows: seventeen lines under the title.
inline constexpr float kTRY0 = 104, kTRDy = 68, kTRImageX = 60, kTRTextX = 140, kTRTextW = 500;
// Row details.
inline constexpr float kTRDImageY = 104, kTRDNameX = 120, kTRDNameY = 134;
inline constexpr float kTRDBoxY = 206, kTRDBoxH = 180, kTRDBoxPad = 12;
inline constexpr float kTRDLineDy = 60, kTRDPictureDy = 76;

}  // namespace zubrel::help
