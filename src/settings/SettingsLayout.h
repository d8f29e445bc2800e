#pragma once
// Where everything on the settings screen stands: one table for the whole screen.
#include "core/shell/ScreenHeader.h"
#include "core/shell/Widget.h"

namespace zubrel::settings {

inline constexpr int kDepthBack = 100, kDepthCard = 90, kDepthItem = 50, kDepthMark = 45;
// The shade lies over the screen; the dice frames, the panel and its choices over the shade.
inline constexpr int kDepthShade = -100, kDepthFrame = -105, kDepthFrameDie = -106;
inline constexpr int kDepthPanel = -110, kDepthChoice = -120;

inline constexpr WidgetSpec kBackground{
    "SettingsBackground", "spr_SettingsBackground", 0, 0, 720, 1280, kDepthBack};
inline constexpr WidgetSpec kStrip = header::bar(kDepthCard);
inline constexpr WidgetSpec kCancel = header::back("ToolbarSettingsCancel", kDepthItem);
// Its 48-pixel round icon centred on the bar, as the back button is.
inline constexpr WidgetSpec kHelp{
    "ToolbarSettingsHelp", "spr_ToolbarHelp", 648, header::kBarH / 2 - 24, 48, 48, kDepthItem};
// The help button stands on the bar's right.
inline constexpr WidgetSpec kHeader = header::title("SettingsHeaderText", kDepthItem, 632);

// The player sheet.
inline constexpr WidgetSpec kPlayerSheet{
    "SettingsPlayerSheet", "spr_SettingsPlayerSheet", 24, 124, 672, 444, kDepthCard};
inline constexpr WidgetSpec kCaptionPlayer{
    "SettingsCaptionPlayer", "", 48, 134, 300, 36, kDepthItem};
inline constexpr WidgetSpec kPlayerName{"SettingsTextPlayerName", "", 40, 172, 360, 52, kDepthItem};
inline constexpr WidgetSpec kPlayerZPN{"SettingsTextPlayerZPN", "", 400, 172, 272, 52, kDepthItem};
inline constexpr WidgetSpec kOtherPlayer{"SettingsOtherPlayer", "", 48, 240, 400, 36, kDepthItem};
// SettingsOP1..8: two columns of four, the first four on the left.
inline constexpr float kRowX0 = 48, kRowDx = 324, kRowY0 = 280, kRowDy = 52;
inline constexpr float kRowW = 300, kRowH = 46;
inline constexpr WidgetSpec kLogin{
    "SettingsButtonPlayerLogin", "spr_SettingsButton", 48, 496, 300, 60, kDepthItem};
inline constexpr WidgetSpec kRegister{
    "SettingsButtonPlayerRegister", "spr_SettingsButton", 372, 496, 300, 60, kDepthItem};

// A card with a caption at the left and two choices at the right (layout, language).
inline constexpr float kCardX = 24, kCardW = 672, kCardH = 76;
inline constexpr float kCaptionX = 48, kChoiceW = 206, kChoiceH = 56;
inline constexpr float kChoiceX1 = 254, kChoiceX2 = 470, kChoiceDy = 10;
inline constexpr float kMarkDx = 12, kMarkSize = 28, kChoiceTextDx = 48;
// Layout and language come first so that the colour picker, which opens above the
// dice frames, lies only over controls that ignore taps while it is open.
inline constexpr float kLayoutY = 584, kLanguageY = 676;

// The theme card: four samples with their marks below.
inline constexpr float kThemeY = 1000, kThemeH = 196;
inline constexpr float kSampleX0 = 48, kSampleDx = 160, kSampleY = 1048, kSampleW = 144,
                       kSampleH = 100;
inline constexpr float kSampleMarkY = 1158;
// The score preview's switch, on the theme card's caption line.
inline constexpr WidgetSpec kPreview{"SettingsScorePreview", "", 400, 1006, 272, 40, kDepthItem};

// The dice colour card.
inline constexpr float kDiceY = 768, kDiceH = 216;
inline constexpr WidgetSpec kFrameOne{
    "SettingsFrameColorOne", "spr_SettingsChoiceOne", 48, 910, 164, 56, kDepthItem};
inline constexpr WidgetSpec kFrameDot{
    "SettingsFrameColorDot", "spr_SettingsChoiceDots", 228, 910, 392, 56, kDepthItem};
// Dice frames: 0 the single colour, 1..6 the faces; each 60 wide and 80 high.
inline constexpr float kFrameX[7] = {58, 234, 298, 362, 424, 488, 552};
inline constexpr float kFrameY = 816, kFrameW = 60, kFrameH = 80;
inline constexpr float kFrameDieDx = 4, kFrameDieDy = 14, kFrameDieSize = 52;

// The colour picker: three choices a row in four rows, above the frames, clear of the
// system choices below them and the theme samples.
inline constexpr float kPickX[7] = {58, 234, 298, 362, 424, 488, 504};
inline constexpr float kPickW = 216, kPickH = 280, kPickY = kFrameY - kPickH - 10;
inline constexpr float kChoicePad = 12, kChoiceStep = 64, kChoiceSize = 60;

inline constexpr WidgetSpec kCreatedBy{"SettingsTextCreatedBy", "", 24, 1204, 672, 72, kDepthItem};

}  // namespace zubrel::settings
