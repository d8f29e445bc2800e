#pragma once
// The five dice of a turn: faces, holds, the roll and the dice snapshot.
#include "core/App.h"

namespace zubrel {

inline constexpr int kDice = 5;
inline constexpr int kFaceBlank = -1;
inline constexpr int kFaceRolling = -2;
// Frames from the tap to settled faces, and from then until input is taken again.
inline constexpr int kRollSettleFrames = 30;
inline constexpr int kRollCalmFrames = 15;
// The roll button's timers.
inline constexpr int kTimerRollSettle = 0;
inline constexpr int kTimerRollCalm = 1;

namespace game {

void resetDice(App& app);
// Starts a roll; the roll button's timers complete it.
void startRoll(App& app);
// Holds or frees a die. The open menu and the in-screen dialogs stand over the dice: their
// taps never come here.
void toggleHold(App& app, int die);
void backUpDice(App& app);
void restoreDice(App& app);
// The faces settle: the first timer of a roll.
void settleRoll(App& app);
// Completes a roll whose timers are gone (the game screen was left or rebuilt
// mid-roll): the faces drawn at the tap settle and count, and input is taken again.
void completeRoll(App& app);
// A roll under way settles now, as its timer would have settled it (its dice are drawn when
// it begins), so that a trip to the background neither loses it nor lets it be thrown again.
void settleRollNow(App& app);
// Whether a tap on the roll button may start a roll now.
bool rollAllowed(const App& app);

}  // namespace game

}  // namespace zubrel
