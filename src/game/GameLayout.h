#pragma once
// Every position of the game screen, by layout (dice right or left) and game type.
// The top band of the screen belongs to the toolbar strip.
#include "core/App.h"

namespace zubrel::layout {

inline bool right(const App& app) {
    return app.settings.SettingsLayoutLeftRight == 1;
}
inline bool four(const App& app) {
    return app.game.GameType == 4;
}
inline bool planet(const App& app) {
    return app.settings.SettingsLayoutTheme == 3;
}
// Picks the value for the current layout and game type.
inline float pick(const App& app, float right4, float right1, float left4, float left1) {
    if (right(app)) return four(app) ? right4 : right1;
    return four(app) ? left4 : left1;
}

inline constexpr float kToolbarH = 110;
inline constexpr float kColumnStep = 108;

// Table rows and their cells.
inline constexpr float kCellW = 80, kCellH = 60;
inline constexpr float kRowTop = 180, kRowStep = 64;
inline constexpr float kHeadY = 118, kHeadW = 120, kHeadH = 54;
inline constexpr float kLabelW = 56;
// The room of the row names, from the table background's left edge: from past the ink of
// the row-label icons (or, with the dice on the left, the sheet's edge) to the rule before
// the cells; a name keeps kNameClearance from both.
inline constexpr float kNameLeft = -14, kNameRight = 61;
inline constexpr float kNameClearance = 3;

inline float cellX(const App& app, int column) {
    return pick(app, 136, 190, 260, 314) + kColumnStep * static_cast<float>(column);
}
inline float cellY(int row) {
    return kRowTop + kRowStep * static_cast<float>(row);
}
inline float headX(const App& app, int column) {
    return pick(app, 116, 170, 240, 292) + kColumnStep * static_cast<float>(column);
}
inline float labelX(const App& app) {
    return pick(app, 16, 176, 664, 504);
}

// The row-label icons: first row and number of rows of each.
struct LabelSpan {
    int row, rows;
};
inline constexpr LabelSpan kLabelSpans[7] = {{0, 6},  {6, 1},  {7, 2}, {9, 1},
                                             {10, 5}, {15, 1}, {16, 1}};
inline float labelH(int rows) {
    return kRowStep * static_cast<float>(rows) - 4;
}

// The dice column.
inline constexpr float kDieSize = 116;
inline constexpr float kHeldDx = 12, kHeldDy = 25;
inline constexpr float kDieTop = 299, kDieStep = 156;
inline constexpr float kDieBackW = 150, kDieBackH = 152, kDieBackDy = -11;
inline constexpr float kDiceColumnW = 164;
inline constexpr float kRollY = 112, kRollH = 110;
// The middle of the badge in the roll button's picture that holds the rolls left.
inline constexpr float kRollBadgeDx = 120, kRollBadgeDy = 50;
inline constexpr float kResultBgH = 164;

inline float dieX(const App& app, bool held) {
    return (right(app) ? 571 : 14) + (held ? kHeldDx : 0);
}
inline float dieY(int die, bool held) {
    return kDieTop + kDieStep * static_cast<float>(die) + (held ? kHeldDy : 0);
}
inline float dieBackX(const App& app) {
    return right(app) ? 560 : 4;
}
inline float dieBackY(int die) {
    return kDieTop + kDieStep * static_cast<float>(die) + kDieBackDy;
}
inline float diceColumnX(const App& app) {
    return right(app) ? 556 : 0;
}
inline float resultX(const App& app) {
    return right(app) ? 638 : 80;
}
inline float resultY(const App& app) {
    return planet(app) ? 1183 : 1199;
}
inline float resultBgY(const App& app) {
    return planet(app) ? 1101 : 1117;
}

// Backgrounds.
inline constexpr float kBackY = kToolbarH;
inline constexpr float kBackH = kScreenH - kToolbarH;
inline constexpr float kTableBackY = 114, kTableBackH = 1160;
inline constexpr float kPaper4W = 556, kPaper1W = 236, kTable4W = 470, kTable1W = 150;
inline float paper1X(const App& app) {
    return right(app) ? 160 : 342;
}
inline float paper4X(const App& app) {
    return right(app) ? 0 : 180;
}
inline float table1X(const App& app) {
    return right(app) ? 232 : 358;
}
inline float table4X(const App& app) {
    return right(app) ? 72 : 196;
}

// The new-game and undo controls: one set on the toolbar strip, one under the roll button.
inline constexpr float kToolbarItemY = 23, kToolbarItemSize = 64;
inline constexpr float kToolbarItemX[3] = {384, 464, 544};
inline constexpr float kSideItemY = 230, kSideItemSize = 50;
inline float sideItemX(const App& app, int k) {
    return diceColumnX(app) + 8 + 52 * static_cast<float>(k);
}

// The notice of a finished game, over the blank dice.
inline constexpr float kGameOverY = 290, kGameOverW = 148, kGameOverH = 770;
inline float gameOverX(const App& app) {
    return diceColumnX(app) + 8;
}

// Depths, back to front; the toolbar strip of the shell stands between kDepthDialog and
// kDepthToolbarItem.
inline constexpr int kDepthScreen = 1100, kDepthPlanet = 1000, kDepthResultBack = 900;
inline constexpr int kDepthPaper = 800, kDepthTableBack = 790, kDepthTable = 700;
inline constexpr int kDepthResult = 690, kDepthDieBack = 600, kDepthDie = 500;
inline constexpr int kDepthGameOver = 490;
inline constexpr int kDepthDialog = -500, kDepthToolbarItem = -1010;

}  // namespace zubrel::layout
