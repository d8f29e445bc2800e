#pragma once
// What each element of the game screen shows, worked out from the state alone.
#include <string>

#include "core/App.h"

namespace zubrel {

struct Look {
    std::string sprite;
    int frame = 0;
    float x = 0, y = 0;
    float alpha = 1;
    bool playing = false;  // animated rather than held on its frame
    std::string text;
};

// Strips per frame of the dice animations, and game frames per strip frame.
inline constexpr int kDiceStillFrames = 5;
inline constexpr int kDiceRollFrames = 10;
inline constexpr float kDiceAnimSpeed = 0.5f;
inline constexpr float kButtonAnimSpeed = 0.25f;
inline constexpr int kThemes = 6;
inline constexpr int kDiceColors = 12;
// The planet theme lets the planets show through the sums, the cells waiting for a roll
// and the result's background.
inline constexpr float kPlanetSumAlpha = 0.5f;
inline constexpr float kPlanetIdleCellAlpha = 0.4f;
inline constexpr float kPlanetResultBackAlpha = 0.5f;

namespace game {

// The cell strip of the current theme.
std::string cellStrip(const App& app);
Look cellLook(const App& app, int column, int row);
Look columnHeadLook(const App& app, int column);
Look tableIconLook(const App& app, int icon);
std::string dieFacePicture(const App& app, int face, const std::string& kind);
std::string disabledDieFacePicture(const App& app, int face);
Look dieLook(const App& app, int die);
Look dieButtonLook(const App& app, int die);
// The roll button is drawn disabled when no roll may follow.
bool rollButtonDisabled(const App& app);

}  // namespace game

std::string diceStripName(int color, int face, const std::string& kind);
std::string diceHeldStripName(int color, bool oneColor);
// Whether the player may start a tournament game of this type now.
bool tournamentGameOpen(const App& app, int type);

}  // namespace zubrel
