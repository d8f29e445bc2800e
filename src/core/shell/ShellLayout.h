#pragma once
// Where the toolbar strip, the sliding menu and the wait sign stand, and their depths.
// Smaller depth is nearer: the strip is in front of everything on the game screen, the
// in-screen dialogs (near -500) are in front of the menu, the menu in front of the game.
namespace zubrel::shell {

inline constexpr float kStripH = 110;
inline constexpr float kMenuButtonX = 628, kMenuButtonY = 15, kMenuButtonSize = 80;
// messages, settings, help and the event button at the strip's left end, small so the
// player block fits
inline constexpr float kShortcutX0 = 8, kShortcutStep = 50, kShortcutY = 28, kShortcutSize = 48;
// the player block between the shortcuts and the new-game controls (which start at 384):
// the level frame, and the name above the progress bar
inline constexpr float kPlayerFrameX = 212, kPlayerFrameY = 18, kPlayerFrameSize = 68;
inline constexpr float kPlayerTextX = 286, kPlayerTextW = 94;
inline constexpr float kPlayerNameY = 20, kPlayerNameH = 36;
inline constexpr float kPlayerBarY = 62, kPlayerBarH = 20;

inline constexpr int kMenuOpenY = 120, kMenuHiddenY = -480, kMenuStep = 60;
// the menu's own entries on the left, the events panel of the tournaments beside them
inline constexpr float kPanelX = 0, kPanelTopOffset = -10;  // its picture is 272 x 520
inline constexpr float kEntryX = 4, kEntryIcon = 72, kEntryW = 262;
// The events panel beside the entries, below the menu's position (its picture is
// 434 x 380): a tap on it keeps the menu open.
inline constexpr float kEventsX = 278, kEventsTopOffset = 0;
inline constexpr float kLabelDx = 92, kLabelDy = 2;
inline constexpr float kExitW = 72, kExitH = 40;

inline constexpr float kWaitSize = 120;

inline constexpr int kDepthStrip = -1000, kDepthStripItem = -1010;
inline constexpr int kDepthBackdrop = -300, kDepthPanel = -320, kDepthEntry = -330;
inline constexpr int kDepthWait = -900;

}  // namespace zubrel::shell
