#pragma once
// Where the in-screen dialogs of the game screen stand. They are in front of the game
// and the menu and behind the toolbar strip.
namespace zubrel::dialog {

// The question "Quit tournament game?"; its left edge is Message2Buttons.
inline constexpr float kQuitY = 480, kQuitW = 456, kQuitH = 320;
inline constexpr float kBandH = 96, kIconInset = 14, kIconSize = 68, kTextInset = 96;
inline constexpr float kButtonY = 640, kButtonW = 196, kButtonH = 120, kButtonInset = 20;

// The frame of "New game for ..."; its left edge is MessageTournamentX.
inline constexpr float kTournamentY = 300, kTournamentW = 692, kTournamentH = 640;

inline constexpr int kDepthShade = -480, kDepthPanel = -490, kDepthBand = -495;
inline constexpr int kDepthInk = -498, kDepthButton = -505;

}  // namespace zubrel::dialog
